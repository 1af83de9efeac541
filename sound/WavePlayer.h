#pragma once
// Plays wave files asynchronously, one at a time: a new sound stops the one still playing.
// A missing file, a file that is no wave file or a machine without sound output plays nothing,
// silently. Sound goes to the default output of the desktop's sound server. Files are read and
// the output is fed on a sound thread of the player's own, so a busy or blocked caller's
// thread neither delays nor interrupts a sound.

#include <QObject>
#include <QString>

class QThread;

namespace nebulo {

class WavePlayer final : public QObject {
    Q_OBJECT
public:
    explicit WavePlayer(QObject* parent = nullptr);
    // Ends the sound now playing and the sound thread.
    ~WavePlayer() override;

    // Starts the file (a file system path) and returns at once. The sound thread starts with
    // the first call; nothing touches the sound system before.
    void Play(const QString& path);
    // Ends the sound now playing, if any.
    void Stop();

private:
    class Output;

    QThread* thread_ = nullptr;
    Output* output_ = nullptr;  // lives on thread_
};

}  // namespace nebulo
