// The start-up sound on a machine whose sound server cannot be reached: the call returns, the
// event loop goes on, and nothing is played or reported.

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdlib.h>

#include "sound/ProgramSound.h"
#include "sound/WavePlayer.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo {
namespace {

TEST(ProgramSoundNoServer, StartupGoesOn) {
    testing::TempFolder folder;
    // A server address where nothing listens, set before the process first touches sound.
    setenv("PULSE_SERVER", ("unix:" + folder.File("no-server")).c_str(), 1);
    setenv("PULSE_COOKIE", folder.File("cookie").c_str(), 1);
    testing::TestApplication();

    WavePlayer player;
    ProgramSettings settings;
    settings.PlaySoundOnStart2 = true;
    EXPECT_TRUE(PlayStartupSound(player, settings, NEBULO_BINARY_DIR "/ui"));
    bool timer_fired = false;
    QTimer::singleShot(100, [&timer_fired] { timer_fired = true; });
    EXPECT_TRUE(testing::waitFor([&] {
        QCoreApplication::processEvents();
        return timer_fired;
    }));
    // A second sound replaces the first; stopping ends it.
    EXPECT_TRUE(PlayStartupSound(player, settings, NEBULO_BINARY_DIR "/ui"));
    QCoreApplication::processEvents();
    player.Stop();
}

}  // namespace
}  // namespace nebulo
