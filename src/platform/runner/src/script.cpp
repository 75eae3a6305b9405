/*
 * Turns script text into commands and collects a numbered error for each line it cannot read.
 * ParseScript walks the text line by line and cuts each line into tokens that keep their quotes
 * and backslashes, so a user of the arguments can still tell "7" from 7 with IsQuoted and strip
 * the marks with Unquote. A line with an error gives no command, and parsing goes on with the next
 * one.
 */
#include "platform/runner/script.h"

namespace krimble {

bool IsQuoted(std::string_view a) { return a.size() >= 2 && a.front() == '"' && a.back() == '"'; }

std::string Unquote(std::string_view a) {
    if (!IsQuoted(a)) return std::string(a);
    std::string out;
    for (std::size_t i = 1; i + 1 < a.size(); ++i) {
        // The bound keeps a backslash that stands just before the closing quote. Elsewhere it is
        // dropped and the next character taken literally, so "a\"b" gives a"b.
        if (a[i] == '\\' && i + 2 < a.size()) ++i;
        out += a[i];
    }
    return out;
}

ScriptParse ParseScript(std::string_view text) {
    ScriptParse out;
    int lineNo = 0;
    std::size_t pos = 0;
    // A last line without a newline makes end the text's size and pos one more, which ends the
    // loop. For "a\nb" the lines start at 0 and 2, and pos finishes at 4.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string> tokens;
        std::string cur;
        bool inQuote = false, inToken = false, bad = false;
        std::size_t i = 0;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            if (inQuote) {
                cur += c;
                if (c == '\\' && i + 1 < line.size()) cur += line[++i];
                else if (c == '"') inQuote = false;
                continue;
            }
            // A '#' inside a word is part of it (playing PATH#ID); one that starts a word starts a comment.
            if (c == '#' && !inToken) break;
            if (c == ' ' || c == '\t') {
                if (inToken) tokens.push_back(std::move(cur));
                cur.clear();
                inToken = false;
                continue;
            }
            if (c == '"') {
                if (inToken) bad = true;  // a quote inside a bare word
                inQuote = true;
            }
            cur += c;
            inToken = true;
        }
        if (inQuote) {
            out.errors.push_back("line " + std::to_string(lineNo) + ": unterminated string");
            continue;
        }
        if (bad) {
            out.errors.push_back("line " + std::to_string(lineNo) + ": a quote inside a word");
            continue;
        }
        if (inToken) tokens.push_back(std::move(cur));
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.text = std::string(line.substr(0, i));
        while (!cmd.text.empty() && (cmd.text.back() == ' ' || cmd.text.back() == '\t')) cmd.text.pop_back();
        cmd.verb = tokens.front();
        cmd.args.assign(tokens.begin() + 1, tokens.end());
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace krimble
