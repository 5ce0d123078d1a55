/*
 * Writes an active list to an HTML file and then opens that file; an inactive list is left alone
 * without a message.
 */
#include "stockpage/PrintList.h"

#include "db/Dataset.h"
#include "desktop/ShellOpen.h"
#include "reports/DataSetToHtml.h"
#include "reports/PrintButtons.h"

namespace stockpage {

void printList(db::Dataset& list, const QString& title)
{
    if (!list.active())
        return;
    const QString fileName = reports::PrintButtons::fileFor(title);
    reports::DataSetToHtml(list, title, fileName);
    desktop::ShellOpenHtml(fileName);
}

} // namespace stockpage
