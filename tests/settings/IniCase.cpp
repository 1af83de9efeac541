#include "IniCase.h"

#include "tests/helpers/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace nebulo::testing {

namespace {

// Splits one line of a case file into tokens: quoted byte strings (escapes decoded), the
// bare word NULL, "=>", and bare words such as integers.
struct Token {
    enum class Kind { Word, String, Null };
    Kind kind = Kind::Word;
    std::string text;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ') {
            ++pos;
            continue;
        }
        Token token;
        if (line[pos] != '"') {
            std::size_t end = line.find(' ', pos);
            if (end == std::string::npos) end = line.size();
            token.text = line.substr(pos, end - pos);
            token.kind = token.text == "NULL" ? Token::Kind::Null : Token::Kind::Word;
            tokens.push_back(token);
            pos = end;
            continue;
        }
        token.kind = Token::Kind::String;
        ++pos;
        bool closed = false;
        while (pos < line.size()) {
            char c = line[pos++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                token.text += c;
                continue;
            }
            if (pos >= line.size()) break;
            char escape = line[pos++];
            switch (escape) {
                case '\\': token.text += '\\'; break;
                case '"': token.text += '"'; break;
                case 'r': token.text += '\r'; break;
                case 'n': token.text += '\n'; break;
                case 't': token.text += '\t'; break;
                case 'x': {
                    int high = pos < line.size() ? HexDigit(line[pos]) : -1;
                    int low = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
                    if (high < 0 || low < 0) {
                        error = "bad \\x escape";
                        return false;
                    }
                    token.text += static_cast<char>(high * 16 + low);
                    pos += 2;
                    break;
                }
                default: error = std::string("unknown escape \\") + escape; return false;
            }
        }
        if (!closed) {
            error = "unterminated string";
            return false;
        }
        tokens.push_back(token);
    }
    return true;
}

bool ParseState(const std::string& word, CaseFileState& state) {
    if (word == "absent") state = CaseFileState::Absent;
    else if (word == "present") state = CaseFileState::Present;
    else if (word == "no-folder") state = CaseFileState::NoFolder;
    else return false;
    return true;
}

bool ParseNumber(const Token& token, std::int64_t& number) {
    if (token.kind != Token::Kind::Word || token.text.empty()) return false;
    char* end = nullptr;
    number = std::strtoll(token.text.c_str(), &end, 10);
    return *end == '\0';
}

std::optional<std::string> StringOrNull(const Token& token, bool& ok) {
    if (token.kind == Token::Kind::Null) return std::nullopt;
    if (token.kind != Token::Kind::String) ok = false;
    return token.text;
}

bool ParseOp(const std::vector<Token>& t, IniCaseOp& op, std::string& error) {
    bool ok = t.size() >= 2;
    const std::string kind = ok ? t[1].text : "";
    std::int64_t number = 0;
    auto is_string = [&](std::size_t i) { return i < t.size() && t[i].kind == Token::Kind::String; };
    if (kind == "get_int" && t.size() == 7) {
        op.kind = IniCaseOp::Kind::GetInt;
        ok = is_string(2) && is_string(3) && ParseNumber(t[4], number) && t[5].text == "=>" &&
             ParseNumber(t[6], op.expected_number);
        op.default_int = static_cast<std::int32_t>(number);
    } else if (kind == "get_str" && t.size() == 9) {
        op.kind = IniCaseOp::Kind::GetString;
        ok = is_string(2) && is_string(3) && is_string(4) && ParseNumber(t[5], number) &&
             t[6].text == "=>" && ParseNumber(t[7], op.expected_number) && is_string(8);
        op.default_text = t[4].text;
        op.buffer_chars = static_cast<std::uint32_t>(number);
        op.expected_text = t[8].text;
    } else if (kind == "write" && t.size() == 7) {
        op.kind = IniCaseOp::Kind::Write;
        ok = is_string(2) && t[5].text == "=>" && ParseNumber(t[6], op.expected_number);
        op.key = StringOrNull(t[3], ok);
        op.value = StringOrNull(t[4], ok);
    } else {
        ok = false;
    }
    if (!ok) {
        error = "cannot read operation";
        return false;
    }
    op.section = t[2].text;
    if (op.kind != IniCaseOp::Kind::Write) op.key = t[3].text;
    return true;
}

std::string DescribeOp(const IniCaseOp& op) {
    std::string text = "line " + std::to_string(op.line) + " ";
    switch (op.kind) {
        case IniCaseOp::Kind::GetInt: text += "get_int"; break;
        case IniCaseOp::Kind::GetString: text += "get_str"; break;
        case IniCaseOp::Kind::Write: text += "write"; break;
    }
    text += " \"" + EscapeCaseBytes(op.section) + "\" " +
            (op.key ? "\"" + EscapeCaseBytes(*op.key) + "\"" : std::string("NULL"));
    return text;
}

std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    std::size_t from = at > 20 ? at - 20 : 0;
    return "bytes differ at offset " + std::to_string(at) + ": expected \"" +
           EscapeCaseBytes(expected.substr(from, 60)) + "\" (size " +
           std::to_string(expected.size()) + "), got \"" +
           EscapeCaseBytes(actual.substr(from, 60)) + "\" (size " +
           std::to_string(actual.size()) + ")";
}

std::string Shorten(const std::string& text) {
    return text.size() <= 60 ? EscapeCaseBytes(text)
                             : EscapeCaseBytes(text.substr(0, 60)) + "...(" +
                                   std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string EscapeCaseBytes(const std::string& bytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte >= 0x20 && byte <= 0x7E) {
                    out += c;
                } else {
                    out += "\\x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 15];
                }
        }
    }
    return out;
}

std::optional<IniCase> ParseIniCase(const std::string& text, std::string& error) {
    IniCase result;
    std::istringstream lines(text);
    std::string line;
    int line_number = 0;
    bool ended = false;
    bool named = false;
    while (std::getline(lines, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::string where = "line " + std::to_string(line_number) + ": ";
        std::size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "case") {
            result.name = rest;
            named = true;
            continue;
        }
        if (word == "about") continue;
        if (word == "end") {
            ended = true;
            break;
        }
        if (word == "before-file" || word == "after-file") {
            if (!ParseState(rest, word == "before-file" ? result.before_state
                                                        : result.after_state)) {
                error = where + "unknown file state";
                return std::nullopt;
            }
            continue;
        }
        std::vector<Token> tokens;
        if (!Tokenize(line, tokens, error)) {
            error = where + error;
            return std::nullopt;
        }
        if ((word == "before" || word == "after") && tokens.size() == 2 &&
            tokens[1].kind == Token::Kind::String) {
            (word == "before" ? result.before : result.after) += tokens[1].text;
            continue;
        }
        if (word == "op") {
            IniCaseOp op;
            op.line = line_number;
            if (!ParseOp(tokens, op, error)) {
                error = where + error;
                return std::nullopt;
            }
            result.ops.push_back(op);
            continue;
        }
        error = where + "unknown line";
        return std::nullopt;
    }
    if (!named || !ended) {
        error = named ? "no 'end' line" : "no 'case' line";
        return std::nullopt;
    }
    return result;
}

IniCaseOutcome RunIniCase(const IniCase& ini_case, IniCaseDriver& driver) {
    using Verdict = IniCaseOutcome::Verdict;
    for (const IniCaseOp& op : ini_case.ops) {
        std::string why = driver.WhyUnsupported(op);
        if (!why.empty()) return {Verdict::Skip, DescribeOp(op) + ": " + why};
    }
    TempFolder temp;
    if (temp.Path().empty()) return {Verdict::Fail, "cannot create a temporary folder"};
    const std::string folder =
        temp.Path() + (ini_case.before_state == CaseFileState::NoFolder ? "/missing" : "/dir");
    const std::string path = folder + "/Kelvane.ini";
    if (ini_case.before_state != CaseFileState::NoFolder) {
        std::filesystem::create_directory(folder);
    }
    if (ini_case.before_state == CaseFileState::Present) {
        std::ofstream out(path, std::ios::binary);
        out.write(ini_case.before.data(), static_cast<std::streamsize>(ini_case.before.size()));
        if (!out) return {Verdict::Fail, "cannot write the file's before-bytes"};
    }

    for (const IniCaseOp& op : ini_case.ops) {
        switch (op.kind) {
            case IniCaseOp::Kind::GetInt: {
                std::int64_t got = driver.GetInt(path, op);
                if (got != op.expected_number) {
                    return {Verdict::Fail, DescribeOp(op) + ": expected " +
                                               std::to_string(op.expected_number) + ", got " +
                                               std::to_string(got)};
                }
                break;
            }
            case IniCaseOp::Kind::GetString: {
                std::string got = driver.GetString(path, op);
                if (got != op.expected_text ||
                    static_cast<std::int64_t>(got.size()) != op.expected_number) {
                    return {Verdict::Fail, DescribeOp(op) + ": expected " +
                                               std::to_string(op.expected_number) + " \"" +
                                               Shorten(op.expected_text) + "\", got " +
                                               std::to_string(got.size()) + " \"" +
                                               Shorten(got) + "\""};
                }
                break;
            }
            case IniCaseOp::Kind::Write: {
                std::int64_t got = driver.Write(path, op) ? 1 : 0;
                if (got != op.expected_number) {
                    return {Verdict::Fail, DescribeOp(op) + ": expected result " +
                                               std::to_string(op.expected_number) + ", got " +
                                               std::to_string(got)};
                }
                break;
            }
        }
    }

    std::error_code error;
    bool folder_exists = std::filesystem::is_directory(folder, error);
    bool file_exists = std::filesystem::exists(path, error);
    CaseFileState after = file_exists     ? CaseFileState::Present
                          : folder_exists ? CaseFileState::Absent
                                          : CaseFileState::NoFolder;
    if (after != ini_case.after_state) {
        auto name = [](CaseFileState s) {
            return s == CaseFileState::Present  ? "present"
                   : s == CaseFileState::Absent ? "absent"
                                                : "no-folder";
        };
        return {Verdict::Fail, std::string("file afterwards: expected ") +
                                   name(ini_case.after_state) + ", got " + name(after)};
    }
    if (after == CaseFileState::Present) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string actual = read.str();
        if (actual != ini_case.after) return {Verdict::Fail, FirstDifference(ini_case.after, actual)};
    }
    // Nothing but the settings file may be left in its folder (no stray temporary files).
    if (folder_exists) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path() != path) {
                return {Verdict::Fail, "stray file left behind: " + entry.path().filename().string()};
            }
        }
    }
    return {Verdict::Pass, ""};
}

}  // namespace nebulo::testing
