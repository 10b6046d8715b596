#pragma once

#include <QString>

namespace lumadash {

class CockpitPicture;
class LayoutAccess;

// LoadCockpitPicture without its window: closes the editor window without a question (its
// layout and any picture loaded before are discarded), creates it anew with the default layout,
// draws the picture that `path` names into its cockpit picture and writes `path`, unchanged,
// into its `curpic`. No step stops the next one and nothing is reported: a path that names no
// picture (an empty one too) leaves the default picture at its 640 x 480.
void loadCockpitPicture(LayoutAccess &layout, const QString &path);

// Draws the picture that `path` names into `picture` from its top-left corner, unscaled, after
// clearing what was drawn there before; `picture` takes the picture's own size. When the
// picture cannot be loaded, or there is not memory enough to show it at its size, `picture` is
// left cleared at its default size.
void drawCockpitPicture(CockpitPicture &picture, const QString &path);

} // namespace lumadash
