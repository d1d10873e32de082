#pragma once
// The squares a drag passes over between two successive pointer positions. Pointer events
// arrive far apart on a fast drag, so a drag that paints paints the whole line between them.

#include <vector>

#include "model/CArchive.h"

namespace ov {

// Every square the straight line from field pixel `from` to field pixel `to` crosses (the
// line joins the two pixels' centres), in order from `from`'s square to `to`'s, each once.
// Neighbours in the list share a side: where the line passes exactly through a corner, the
// square before the corner in x comes first. Squares may lie outside the battlefield; the
// caller skips those.
std::vector<CPoint> SquaresOnLine(CPoint from, CPoint to);

}  // namespace ov
