/*
 * Joins words into a list for reading, and wraps text by cutting it at its newlines, so that each
 * line gets its own indent and keeps its own newline.
 */
#include "cli/word_list.h"

#include "render/renderers.h"

std::string wordList(const std::vector<const char*>& words) {
    std::string list;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
        list += words[i];
    }
    return list;
}

std::string formatsTaking(uint8_t kinds) {
    std::vector<const char*> names;
    // The table's end is a null from rendererAt, not a count.
    for (size_t i = 0; const Renderer* r = rendererAt(i); ++i)
        if ((r->planes & kinds) != 0) names.push_back(r->name);
    return wordList(names);
}

namespace {

// Where a long line's continuation lines start.
size_t hangingIndent(const std::string& line) {
    const size_t lead = line.find_first_not_of(' ');
    if (lead == std::string::npos) return 0;
    // Searching from `lead` keeps the indent from passing as the gap: "  --size N  fit" has its
    // gap at 10 and continues at 12.
    const size_t gap = line.find("  ", lead);
    if (gap == std::string::npos) return lead;
    const size_t text = line.find_first_not_of(' ', gap);
    return text == std::string::npos ? lead : text;
}

std::string wrapLine(const std::string& line, size_t width) {
    const size_t hang = hangingIndent(line);
    if (hang + 20 > width) return line;  // no room to wrap usefully
    std::string out;
    std::string rest = line;
    while (rest.size() > width) {
        // A space at index `width` itself counts, as the piece before it is exactly `width` long.
        size_t cut = rest.rfind(' ', width);
        // Cutting inside the indent would rebuild the same `rest` and loop forever; past `hang`,
        // every round shortens it.
        if (cut == std::string::npos || cut <= hang) cut = rest.find(' ', width);  // a word longer than the room
        if (cut == std::string::npos) break;
        size_t end = cut;
        while (end > 0 && rest[end - 1] == ' ') --end;
        out += rest.substr(0, end) + "\n";
        const size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? std::string() : std::string(hang, ' ') + rest.substr(next);
    }
    return out + rest;
}

}  // namespace

std::string wrapLines(const std::string& text, size_t width) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool feed = end != std::string::npos;
        if (!feed) end = text.size();
        out += wrapLine(text.substr(start, end - start), width);
        if (feed) out += '\n';
        // After an unterminated last line this passes the size, which ends the loop too.
        start = end + 1;
    }
    return out;
}
