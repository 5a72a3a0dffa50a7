/*
 * Keeps one process-wide set of streams, replaced whole and read by reference.
 */
#include "platform/run_streams.h"

namespace {

RunStreams gStreams;

}  // namespace

const RunStreams& runStreams() { return gStreams; }

void setRunStreams(const RunStreams& streams) { gStreams = streams; }
