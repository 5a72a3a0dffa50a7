// The pixel formats of colour displays (TFT and IPS panels): what each
// channel is quantised to and whether the pixel keeps its transparency.
#pragma once

#include <cstdint>

enum class RgbFormat { none, rgb565, rgb565Swapped, rgb332, rgb888, argb8888 };

// Bits kept of R, G and B.
struct ChannelDepths {
    uint32_t bits[3];
};

inline ChannelDepths channelDepthsOf(RgbFormat format) {
    switch (format) {
        case RgbFormat::rgb565:
        case RgbFormat::rgb565Swapped: return {{5, 6, 5}};
        case RgbFormat::rgb332: return {{3, 3, 2}};
        default: return {{8, 8, 8}};
    }
}

// Formats that hold every channel whole: no quantising, so nothing to dither.
inline bool keepsWholeChannels(RgbFormat format) {
    return format == RgbFormat::rgb888 || format == RgbFormat::argb8888;
}

// Transparency is kept (instead of laid over the background) for argb8888
// and for a mask.
inline bool keepsAlpha(RgbFormat format, bool mask) {
    return format == RgbFormat::argb8888 || (format != RgbFormat::none && mask);
}

// As --colors names it.
inline const char* rgbFormatName(RgbFormat format) {
    switch (format) {
        case RgbFormat::rgb565: return "rgb565";
        case RgbFormat::rgb565Swapped: return "rgb565-swapped";
        case RgbFormat::rgb332: return "rgb332";
        case RgbFormat::rgb888: return "rgb888";
        case RgbFormat::argb8888: return "argb8888";
        case RgbFormat::none: break;
    }
    return "";
}
