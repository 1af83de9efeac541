// nebulo-ini-seeds OUTDIR CASEFOLDER...: writes the before-bytes of every recorded case
// into OUTDIR, one file per case, as a starting corpus for the fuzz target.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "IniCase.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " OUTDIR CASEFOLDER...\n";
        return 2;
    }
    const fs::path out_dir(argv[1]);
    int written = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(argv[i], error)) {
            if (entry.path().extension() != ".case") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string parse_error;
            auto ini_case = nebulo::testing::ParseIniCase(text.str(), parse_error);
            if (!ini_case || ini_case->before_state != nebulo::testing::CaseFileState::Present) {
                continue;
            }
            std::ofstream out(out_dir / (entry.path().stem().string() + ".ini"), std::ios::binary);
            out.write(ini_case->before.data(), static_cast<std::streamsize>(ini_case->before.size()));
            ++written;
        }
        if (error) std::cerr << "warning: cannot read " << argv[i] << ": " << error.message() << "\n";
    }
    std::cout << written << " seeds written\n";
    return 0;
}
