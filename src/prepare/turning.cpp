/*
 * Folds mirror and rotation into one reading rule. The mirror acts on the picture's axes, so a
 * horizontal one toggles reverseAlong while rows stay rows, but reverseAcross once transposed.
 */
#include "prepare/turning.h"

Turning turningFor(uint32_t width, uint32_t height, Flip flip, uint32_t rotate) {
    const bool h = flip == Flip::horizontal;
    const bool v = flip == Flip::vertical;
    Turning t;
    t.transpose = rotate == 90 || rotate == 270;
    t.width = t.transpose ? height : width;
    t.height = t.transpose ? width : height;
    switch (rotate) {
        case 90:  // the bottom-left pixel comes to the top-left
            t.reverseAlong = !v;
            t.reverseAcross = h;
            break;
        case 180:
            // A horizontal mirror cancels the half turn's reversal along the row, leaving only the
            // rows swapped.
            t.reverseAlong = !h;
            t.reverseAcross = !v;
            break;
        case 270:  // the top-right pixel comes to the top-left
            t.reverseAlong = v;
            t.reverseAcross = !h;
            break;
        default:
            t.reverseAlong = h;
            t.reverseAcross = v;
            break;
    }
    return t;
}
