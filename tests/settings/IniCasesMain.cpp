// nebulo-ini-cases: runs recorded settings-file cases against CConfig.
//   nebulo-ini-cases FILE.case|FOLDER...
// Prints PASS, SKIP or FAIL per case and a closing count; exits 0 only when none failed.
// A missing argument path or a run without any case is an error (exit 2).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "IniCase.h"
#include "IniCaseDrivers.h"

namespace fs = std::filesystem;
using nebulo::testing::IniCaseOutcome;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FILE.case|FOLDER...\n";
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        fs::path arg(argv[i]);
        std::error_code error;
        if (fs::is_directory(arg, error)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::recursive_directory_iterator(arg, error)) {
                if (entry.is_regular_file() && entry.path().extension() == ".case") {
                    found.push_back(entry.path());
                }
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(arg, error)) {
            files.push_back(arg);
        } else {
            std::cerr << "error: no such case file or folder: " << arg.string() << "\n";
            return 2;
        }
    }
    if (files.empty()) {
        std::cerr << "error: no .case files found\n";
        return 2;
    }

    nebulo::testing::CConfigCaseDriver driver;
    int passed = 0;
    int failed = 0;
    int skipped = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto ini_case = nebulo::testing::ParseIniCase(text.str(), error);
        std::string name = ini_case ? ini_case->name : file.stem().string();
        if (!in || !ini_case) {
            std::cout << "FAIL " << name << ": cannot read the case file: " << error << "\n";
            ++failed;
            continue;
        }
        IniCaseOutcome outcome = nebulo::testing::RunIniCase(*ini_case, driver);
        switch (outcome.verdict) {
            case IniCaseOutcome::Verdict::Pass:
                std::cout << "PASS " << name << "\n";
                ++passed;
                break;
            case IniCaseOutcome::Verdict::Skip:
                std::cout << "SKIP " << name << ": " << outcome.detail << "\n";
                ++skipped;
                break;
            case IniCaseOutcome::Verdict::Fail:
                std::cout << "FAIL " << name << ": " << outcome.detail << "\n";
                ++failed;
                break;
        }
    }
    std::cout << passed << " passed, " << failed << " failed, " << skipped << " skipped\n";
    return failed == 0 ? 0 : 1;
}
