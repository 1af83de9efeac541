#include "IniCaseDrivers.h"

#include "settings/CConfig.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

namespace nebulo::testing {

std::string CConfigCaseDriver::WhyUnsupported(const IniCaseOp& op) const {
    if (op.kind == IniCaseOp::Kind::Write && (!op.key || !op.value)) {
        return "a null key or value (deletion) is out of CConfig's reach";
    }
    if (op.kind == IniCaseOp::Kind::GetString && op.buffer_chars != kProfileStringBufferChars) {
        return "buffer size " + std::to_string(op.buffer_chars) + " is out of CConfig's reach";
    }
    return {};
}

std::int32_t CConfigCaseDriver::GetInt(const std::string& path, const IniCaseOp& op) {
    return CConfig(path).GetInt(op.section, *op.key, op.default_int);
}

std::string CConfigCaseDriver::GetString(const std::string& path, const IniCaseOp& op) {
    return CConfig(path).GetString(op.section, *op.key, op.default_text);
}

bool CConfigCaseDriver::Write(const std::string& path, const IniCaseOp& op) {
    return CConfig(path).SetString(op.section, *op.key, *op.value);
}

std::int32_t ProfileFileCaseDriver::GetInt(const std::string& path, const IniCaseOp& op) {
    return ProfileFile(path).GetInt(op.section, *op.key, op.default_int);
}

std::string ProfileFileCaseDriver::GetString(const std::string& path, const IniCaseOp& op) {
    return ProfileFile(path).GetString(op.section, *op.key, op.default_text, op.buffer_chars);
}

bool ProfileFileCaseDriver::Write(const std::string& path, const IniCaseOp& op) {
    ProfileFile file(path);
    if (!op.key) return file.DeleteSection(op.section);
    if (!op.value) return file.DeleteKey(op.section, *op.key);
    return file.WriteString(op.section, *op.key, *op.value);
}

}  // namespace nebulo::testing
