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
    for (size_t i = 0; const Renderer* r = rendererAt(i); ++i)
        if ((r->planes & kinds) != 0) names.push_back(r->name);
    return wordList(names);
}
