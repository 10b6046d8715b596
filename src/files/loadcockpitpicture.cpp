#include "files/loadcockpitpicture.h"

#include "editor/cockpitpicture.h"
#include "editor/editorwindow.h"
#include "editor/layoutaccess.h"
#include "formats/imagelibrary.h"
#include "platform/bitmapcopy.h"

#include <QLineEdit>

#include <new>

namespace lumadash {

namespace {

// The size the cockpit picture takes for what the library's last load gave.
QSize cockpitPictureSize(const ImageLibrary &library, ImageLibrary::Handle handle)
{
    const QSize loaded(library.width(), library.height());
    // A failed load keeps the default size, so no item is lost from sight.
    if (handle == 0 || loaded.isEmpty())
        return CockpitPicture::defaultSize;
    return loaded;
}

} // namespace

void drawCockpitPicture(CockpitPicture &picture, const QString &path)
{
    // The picture always measures in pixels and keeps what is drawn into it.
    picture.clearDrawing();
    picture.repaint();

    // The library lives for this one load; the bitmap is released once copied.
    ImageLibrary library;
    ImageLibrary::Handle handle = 0;
    bool held = true;
    try {
        MemoryDrawingContext context(picture.surface(), library);
        handle = library.load(path, 1);
        const QSize size = cockpitPictureSize(library, handle);
        picture.setPictureSize(size.width(), size.height());
        held = !picture.surface().isNull();
        if (held) {
            const ImageLibrary::Handle previous = context.selectBitmap(handle);
            copyUnscaled(picture.surface(), 0, 0, size.width(), size.height(), context, 0, 0);
            context.selectBitmap(previous);
        }
    } catch (const std::bad_alloc &) {
        held = false;
    }
    library.release(handle);
    if (!held) {
        // Too little memory for a picture of that size is a failed load: the default picture
        // stays in sight at its own size.
        picture.setPictureSize(CockpitPicture::defaultSize.width(),
                               CockpitPicture::defaultSize.height());
        picture.clearDrawing();
    }
    picture.repaint();
}

void loadCockpitPicture(LayoutAccess &layout, const QString &path)
{
    layout.closeEditor();
    EditorWindow *editor = layout.editor();
    drawCockpitPicture(*editor->picture(), path);
    editor->curpic()->setText(path);
}

} // namespace lumadash
