#pragma once
// The drawing half of "ovtool render", in the program ovtool-render: reads the file, loads
// the bitmap sets as the editor does after reading a scenario, draws the battlefield with
// the editor's field renderer and writes the PNG file. It needs Qt's image classes and a
// QGuiApplication on the offscreen platform (for the letters' font), never a window system.

#include <QByteArray>
#include <QImage>
#include <string>

#include "Commands.h"
#include "PngWriter.h"
#include "RenderCommand.h"

class COVDoc;
class CBitmapSets;

namespace ov {
class DialogUi;
}

namespace ov::tool {

// Loads the four sheets for `doc` from its working folder in its game folder, else from
// "OriginalFiles"; each sheet found in neither is reported through `platform`.
void LoadSheets(const COVDoc& doc, CBitmapSets& sets, DialogUi& dialogs);

// A picture as it is encoded: `image` shown `scale` times as wide and high.
struct RenderedPicture {
  QImage image;
  int scale = 1;
};

// The picture of `doc`'s battlefield in use as `request` asks (zoom, grid, marks). The
// largest zoom doubles every pixel of the one below it, so it is left to the encoding.
RenderedPicture RenderBattlefield(COVDoc& doc, const CBitmapSets& sets,
                                  const RenderRequest& request);

// The picture as PNG bytes, packed as `packing` says; empty when it cannot be encoded.
QByteArray EncodePng(const RenderedPicture& picture,
                     RenderCompression compression = RenderCompression::fast,
                     PngWriter::Packing packing = PngWriter::Packing::bands);

// The whole command on checked-or-not arguments (IN OUT and options); the exit status.
int RenderMain(const Arguments& args);

}  // namespace ov::tool
