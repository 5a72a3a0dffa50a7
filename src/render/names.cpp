#include "render/names.h"

namespace {

// Keywords of C and C++, the names of <stdint.h>, PROGMEM, main and the names
// the outputs define for themselves (a set's table type); written
// by the build from cmake/PixelSieveNames.cmake, which pixelsieve_add_image
// checks too.
const char* const kReservedNames[] = {
#include "render/reserved_names.inc"
};

std::string baseName(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool isIdentifierByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isReserved(const std::string& name) {
    for (const char* reserved : kReservedNames)
        if (name == reserved) return true;
    return false;
}

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "img_", then the name without its leading '_' and with each run of '_'
// made one (after "img_" a '_' always follows another).
std::string safeIdentifier(const std::string& name) {
    std::string safe = "img_";
    for (char c : name)
        if (c != '_' || safe.back() != '_') safe += c;
    return safe;
}

}  // namespace

bool isUnsafeIdentifier(const std::string& identifier) {
    if (isReserved(identifier)) return true;
    if (identifier.size() >= 2 && identifier[0] == '_' && identifier[1] >= 'A' && identifier[1] <= 'Z') return true;
    if (identifier.find("__") != std::string::npos) return true;
    // Another picture's include guard, PIXELSIEVE_<NAME>_H, an empty macro.
    const std::string guardStart = "PIXELSIEVE_";
    if (identifier.size() > guardStart.size() + 2 && identifier.compare(0, guardStart.size(), guardStart) == 0 &&
        identifier.compare(identifier.size() - 2, 2, "_H") == 0 &&
        identifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos)
        return true;
    // The header's macros must not redefine one of <stdint.h>: "int8" gives
    // INT8_WIDTH, a macro of C23. The include guard needs no check: it starts
    // with PIXELSIEVE_, which no <stdint.h> name does.
    const std::string macro = upperCase(identifier);
    return isReserved(macro + "_WIDTH") || isReserved(macro + "_HEIGHT");
}

std::string identifierFromPath(const std::string& path) {
    std::string name = baseName(path);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    for (char& c : name)
        if (!isIdentifierByte(c)) c = '_';
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name.insert(name.begin(), '_');
    return isUnsafeIdentifier(name) ? safeIdentifier(name) : name;
}

std::string displayFileName(const std::string& path) {
    std::string name = baseName(path);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    return name;
}

std::string macroName(const std::string& identifier) { return upperCase(identifier); }

std::string setMemberName(const std::string& name, size_t k) { return name + "_" + std::to_string(k); }

std::string pixelsWords(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}
