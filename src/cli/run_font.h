// A run over a font: the switches and formats a font goes with, then each
// glyph rendered by FreeType and made into its plane, one picture each,
// with the metrics the font formats place them by.
#pragma once

#include <vector>

#include "cli/run_options.h"
#include "cli/run_pictures.h"
#include "load/font/font_loader.h"
#include "render/renderers.h"

// True when an input of the run is a font.
bool hasFontInput(const RunPictures& run);

// Opens the font (the run's one input), refusing what cannot go with it,
// renders its glyphs into run.planes and sets renderOptions.font (to
// font.metrics) and the font formats' default name. Returns kGoOn, or the
// exit status of a refusal, which it has reported.
int makeGlyphPlanes(const RunOptions& options, const PrepareOptions& prepare, const Renderer& renderer,
                    RunPictures& run, FontReader& font, RenderOptions& renderOptions);
