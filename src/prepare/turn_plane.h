// Turning a finished bit plane, for decisions that depend on each pixel
// alone (or on its turned position only): the plane is decided in the
// picture's own orientation and turned afterwards, one byte per pixel.
#pragma once

#include "prepare/bit_plane.h"
#include "prepare/turning.h"

// Turns `plane` (in the picture's orientation) as `turning` says. Mirrors and
// the half turn work in place; a quarter turn needs a second plane and gives
// the first one back. Returns false only when that memory cannot be had.
bool turnPlane(BitPlane& plane, const Turning& turning);
