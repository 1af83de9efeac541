#pragma once
// The recorded settings-file cases: their text format (see the README beside the case
// files), and running one case against an implementation of the profile operations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nebulo::testing {

enum class CaseFileState { Absent, Present, NoFolder };

struct IniCaseOp {
    enum class Kind { GetInt, GetString, Write };
    Kind kind = Kind::GetInt;
    int line = 0;                       // in the case file, for messages
    std::string section;
    std::optional<std::string> key;     // null only for a write (deletes the section)
    std::optional<std::string> value;   // write: null deletes the key
    std::string default_text;           // get_str
    std::int32_t default_int = 0;       // get_int
    std::uint32_t buffer_chars = 0;     // get_str
    std::int64_t expected_number = 0;   // get_int result, get_str count, write result
    std::string expected_text;          // get_str
};

struct IniCase {
    std::string name;
    CaseFileState before_state = CaseFileState::Absent;
    std::string before;
    std::vector<IniCaseOp> ops;
    CaseFileState after_state = CaseFileState::Absent;
    std::string after;
};

// Parses one case file's text; on a format error returns nullopt and sets `error`.
std::optional<IniCase> ParseIniCase(const std::string& text, std::string& error);

// What a case runs against. Paths are the settings file's full path.
class IniCaseDriver {
public:
    virtual ~IniCaseDriver() = default;
    // Why this driver cannot run the operation, or empty when it can.
    virtual std::string WhyUnsupported(const IniCaseOp& op) const = 0;
    virtual std::int32_t GetInt(const std::string& path, const IniCaseOp& op) = 0;
    virtual std::string GetString(const std::string& path, const IniCaseOp& op) = 0;
    virtual bool Write(const std::string& path, const IniCaseOp& op) = 0;
};

struct IniCaseOutcome {
    enum class Verdict { Pass, Fail, Skip };
    Verdict verdict = Verdict::Pass;
    std::string detail;  // what differed, or why skipped
};

// Runs the case in a fresh temporary folder, which is removed afterwards.
IniCaseOutcome RunIniCase(const IniCase& ini_case, IniCaseDriver& driver);

// Bytes shown with the case files' escapes, for messages.
std::string EscapeCaseBytes(const std::string& bytes);

}  // namespace nebulo::testing
