#pragma once
// The two implementations the recorded cases run against: CConfig, which reaches the cases
// the program's own calls can make, and ProfileFile, which also deletes and takes any
// buffer size.

#include "IniCase.h"

namespace nebulo::testing {

class CConfigCaseDriver final : public IniCaseDriver {
public:
    std::string WhyUnsupported(const IniCaseOp& op) const override;
    std::int32_t GetInt(const std::string& path, const IniCaseOp& op) override;
    std::string GetString(const std::string& path, const IniCaseOp& op) override;
    bool Write(const std::string& path, const IniCaseOp& op) override;
};

class ProfileFileCaseDriver final : public IniCaseDriver {
public:
    std::string WhyUnsupported(const IniCaseOp&) const override { return {}; }
    std::int32_t GetInt(const std::string& path, const IniCaseOp& op) override;
    std::string GetString(const std::string& path, const IniCaseOp& op) override;
    bool Write(const std::string& path, const IniCaseOp& op) override;
};

}  // namespace nebulo::testing
