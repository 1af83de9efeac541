// The program's sounds heard for real: a private sound server's null sink is recorded while the
// start-up sound and the options dialog's Play button play through the program's own code.
// Silence is only believed next to a control sound that the same recording did catch.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>

#include "res/chime/Chime.h"
#include "res/chime/WaveFile.h"
#include "sound/ProgramSound.h"
#include "sound/WavePlayer.h"
#include "tests/helpers/PulseAudioSession.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestFiles.h"
#include "tests/helpers/WaitFor.h"
#include "ui/CProgramOptions.h"

namespace nebulo {
namespace {

using testing::PulseAudioSession;
using testing::SinkRecording;
using testing::TempFolder;

constexpr int kRate_hz = PulseAudioSession::kSampleRate_hz;
constexpr int kAudible = 200;  // of 32767: far above the null sink's exact zeros
const std::string kProgramDirectory = NEBULO_BINARY_DIR "/ui";  // where Kelvane.wav is built

struct Audible {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t count = 0;  // audible samples
};

std::optional<Audible> FindAudible(const std::vector<std::int16_t>& samples) {
    std::optional<Audible> found;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < kAudible) continue;
        if (!found) found = Audible{i, i, 0};
        found->last = i;
        ++found->count;
    }
    return found;
}

// A quarter second of 220 Hz, nothing like the chime: the control sound for the silent cases.
std::vector<std::int16_t> ControlTone() {
    std::vector<std::int16_t> samples(kRate_hz / 4);
    const double ramp = kRate_hz * 0.005;
    const auto count = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto t = static_cast<double>(i);
        const double edge = std::min({1.0, t / ramp, (count - 1.0 - t) / ramp});
        samples[i] = static_cast<std::int16_t>(
            std::lround(10000.0 * edge * std::sin(2.0 * std::numbers::pi * 220.0 * t / kRate_hz)));
    }
    return samples;
}

// How closely the recording's first quarter second of sound matches the chime's: the best
// normalised correlation over small shifts (1 is the same waveform).
double ChimeLikeness(const std::vector<std::int16_t>& recording, std::size_t recording_onset) {
    const std::vector<std::int16_t> chime = res::ChimeSamples();
    const std::size_t chime_onset = FindAudible(chime)->first;
    const std::size_t window = kRate_hz / 4;
    double best = 0.0;
    for (int shift = -64; shift <= 64; ++shift) {
        const long long start = static_cast<long long>(recording_onset) + shift;
        if (start < 0 || static_cast<std::size_t>(start) + window > recording.size()) continue;
        double product = 0.0, recorded_energy = 0.0, chime_energy = 0.0;
        for (std::size_t i = 0; i < window; ++i) {
            const double r = recording[static_cast<std::size_t>(start) + i];
            const double c = chime[chime_onset + i];
            product += r * c;
            recorded_energy += r * r;
            chime_energy += c * c;
        }
        if (recorded_energy > 0.0) best = std::max(best, product / std::sqrt(recorded_energy * chime_energy));
    }
    return best;
}

// One sound server for the whole test program: the process connects to it once.
class AudioEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        session = PulseAudioSession::start(&error);
        ASSERT_TRUE(session) << error;
        session->UseInThisProcess();
        testing::TestApplication();
    }
    void TearDown() override { session.reset(); }

    std::unique_ptr<PulseAudioSession> session;
};

AudioEnvironment* const audio = static_cast<AudioEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new AudioEnvironment));

class ProgramSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio->session);
        std::string error;
        recording_ = audio->session->Record(&error);
        ASSERT_TRUE(recording_) << error;
        control_path_ = folder_.File("control.wav");
        ASSERT_TRUE(res::WriteFileBytes(control_path_, res::MonoWaveFileBytes(ControlTone(), kRate_hz)));
    }

    // Runs the event loop until the recording holds `length` samples from its first audible
    // one on; the recording then.
    std::vector<std::int16_t> RecordUntilHeard(std::size_t length) {
        testing::waitFor(
            [&] {
                QCoreApplication::processEvents();
                const auto& samples = recording_->Samples();
                const auto audible = FindAudible(samples);
                return audible && samples.size() >= audible->first + length;
            },
            std::chrono::seconds(30), std::chrono::milliseconds(20));
        return recording_->Samples();
    }

    // The chime, all of it. A short gap, should the machine be too busy to feed the output in
    // time, is no failure: the sound is there and it is whole.
    void ExpectChimeHeard() {
        const std::vector<std::int16_t> chime_samples = res::ChimeSamples();
        const auto chime = FindAudible(chime_samples);
        const std::vector<std::int16_t> samples = RecordUntilHeard(chime_samples.size() + kRate_hz / 2);
        const auto audible = FindAudible(samples);
        ASSERT_TRUE(audible) << "nothing was heard";
        EXPECT_GT(ChimeLikeness(samples, audible->first), 0.95);
        EXPECT_NEAR(static_cast<double>(audible->count), static_cast<double>(chime->count), 0.01 * static_cast<double>(chime->count))
            << "audible samples: the chime cut short, or more sound than the chime";
    }

    // Plays the control tone on a player of its own and expects to hear all of it, alone.
    void ExpectOnlyControlToneHeard() {
        WavePlayer control;
        control.Play(QString::fromStdString(control_path_));
        const auto tone = FindAudible(ControlTone());
        const std::vector<std::int16_t> samples = RecordUntilHeard(ControlTone().size() + kRate_hz);
        const auto audible = FindAudible(samples);
        ASSERT_TRUE(audible) << "not even the control tone was heard";
        EXPECT_NEAR(static_cast<double>(audible->count), static_cast<double>(tone->count), 0.01 * static_cast<double>(tone->count))
            << "audible samples: the control tone cut short, or more sound than the tone";
    }

    std::unique_ptr<SinkRecording> recording_;
    TempFolder folder_;
    std::string control_path_;
};

TEST_F(ProgramSoundTest, StartupSoundPlaysTheChimeBesideTheProgram) {
    ASSERT_TRUE(std::filesystem::exists(kProgramDirectory + "/Kelvane.wav"));
    WavePlayer player;
    ProgramSettings settings;
    settings.PlaySoundOnStart2 = true;
    EXPECT_TRUE(PlayStartupSound(player, settings, kProgramDirectory));
    ExpectChimeHeard();
}

TEST_F(ProgramSoundTest, PlayButtonPlaysATypedRelativeNameFromTheProgramDirectory) {
    std::filesystem::create_directory(folder_.File("sub"));
    std::filesystem::copy_file(kProgramDirectory + "/Kelvane.wav", folder_.File("sub/chime.wav"));
    ProgramSettings settings;
    settings.PlaySoundOnStart2 = true;
    WavePlayer player;
    CProgramOptions dialog(settings, player, {}, CConfig(folder_.File("Kelvane.ini")), folder_.Path());
    qobject_cast<QLineEdit*>(dialog.Control(CProgramOptions::IDC_SOUND_FILE))->setText("sub/chime.wav");
    qobject_cast<QPushButton*>(dialog.Control(CProgramOptions::IDC_PLAY_SOUND))->click();
    ExpectChimeHeard();
}

struct SilentCase {
    const char* name;
    // Does what should stay silent; the temporary folder holds a broken wave file.
    std::function<void(WavePlayer&, const TempFolder&)> act;
    friend void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }
};

class SilentSoundTest : public ProgramSoundTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentSoundTest, NothingButTheControlToneIsHeard) {
    testing::WriteBytes(folder_.File("broken.wav"), "RIFF, but no wave after all");
    WavePlayer player;
    GetParam().act(player, folder_);
    ExpectOnlyControlToneHeard();
}

ProgramSettings StartupSound(bool on, const char* file) {
    ProgramSettings settings;
    settings.PlaySoundOnStart2 = on;
    settings.SoundFile = file;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentSoundTest,
    ::testing::Values(
        SilentCase{"StartupSoundOff",
                   [](WavePlayer& player, const TempFolder&) {
                       EXPECT_FALSE(PlayStartupSound(player, StartupSound(false, "Kelvane.wav"), kProgramDirectory));
                   }},
        SilentCase{"EmptySoundFile",
                   [](WavePlayer& player, const TempFolder&) {
                       EXPECT_FALSE(PlayStartupSound(player, StartupSound(true, ""), kProgramDirectory));
                   }},
        SilentCase{"MissingFile",
                   [](WavePlayer& player, const TempFolder& folder) {
                       PlayStartupSound(player, StartupSound(true, "missing.wav"), folder.Path());
                   }},
        SilentCase{"BrokenFile",
                   [](WavePlayer& player, const TempFolder& folder) {
                       PlayStartupSound(player, StartupSound(true, "broken.wav"), folder.Path());
                   }},
        SilentCase{"PlayButtonWithEmptyName",
                   [](WavePlayer& player, const TempFolder&) {
                       ProgramSettings settings = StartupSound(true, "Kelvane.wav");
                       CProgramOptions dialog(settings, player, {}, CConfig(""), kProgramDirectory);
                       qobject_cast<QLineEdit*>(dialog.Control(CProgramOptions::IDC_SOUND_FILE))->clear();
                       qobject_cast<QPushButton*>(dialog.Control(CProgramOptions::IDC_PLAY_SOUND))->click();
                   }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace nebulo
