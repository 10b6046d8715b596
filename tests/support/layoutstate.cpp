#include "support/layoutstate.h"

#include "editor/layoutaccess.h"
#include "formats/itemtable.h"

namespace lumadash::test {

QStringList hiddenItems(LayoutAccess &layout)
{
    QStringList names;
    for (const ItemSpec &spec : itemTable) {
        if (!layout.isShown(spec.name))
            names.append(QString::fromLatin1(spec.name));
    }
    return names;
}

} // namespace lumadash::test
