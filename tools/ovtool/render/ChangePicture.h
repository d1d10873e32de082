#pragma once
// "ovtool render B OUT.png --diff A": the picture of B with what changed since A outlined
// and a legend line below it.

#include <QImage>
#include <optional>

#include "FileKind.h"
#include "RenderCommand.h"

class COVDoc;

namespace ov::tool {

class ToolPlatform;

// Reads `request.diffWith` (a file of `kind`, as `doc` was read) and gives `picture`, the
// battlefield of `doc` drawn at zoom level `zoom`, with the changes outlined and a legend
// line below. Nothing when the earlier file cannot be read; `platform` has said why.
std::optional<QImage> MarkChanges(const COVDoc& doc, FileKind kind, const RenderRequest& request,
                                  const QImage& picture, int zoom, ToolPlatform& platform);

}  // namespace ov::tool
