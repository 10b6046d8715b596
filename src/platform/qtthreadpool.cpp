#include "platform/qtthreadpool.h"

#include <QThreadPool>

namespace lumadash {

void keepThreadForQt()
{
    static bool kept = false;
    if (kept)
        return;
    kept = true;
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // The program does its own work on one thread; one thread for Qt is enough.
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1); // an idle thread waits for work for ever instead of ending
    pool->start([] {});
}

} // namespace lumadash
