// The record buttons' handlers: which container's buttons act on which dataset.
#include "app/fMain.h"

#include "recordkit/RecordButtons.h"

// Binds the record buttons to their data: each container, given by its name, is paired with the
// dataset its buttons act on.
void TfrmMain::createRecordButtons()
{
    // Each of the eight datasets is listed twice, under a panTop name and a tab name. The names
    // are plain text, so the compiler does not notice a renamed container.
    recordButtons = std::make_unique<recordkit::RecordButtons>(recordkit::RecordButtons::Containers{
        {QStringLiteral("panTopBauteil"), &qBauteil},
        {QStringLiteral("tabBauteil"), &qBauteil},
        {QStringLiteral("panTopBLager"), &qBLager},
        {QStringLiteral("tabBLager"), &qBLager},
        {QStringLiteral("panTopBAdr"), &qBAdr},
        {QStringLiteral("tabBAdr"), &qBAdr},
        {QStringLiteral("panTopBestell"), &qBestell},
        {QStringLiteral("tabBestell"), &qBestell},
        {QStringLiteral("panTopAddr"), &qAdr},
        {QStringLiteral("tabAdr"), &qAdr},
        {QStringLiteral("panTopCase"), &qCase},
        {QStringLiteral("tabCase"), &qCase},
        {QStringLiteral("panTopKiste"), &qKiste},
        {QStringLiteral("tabKiste"), &qKiste},
        {QStringLiteral("panTopTyp"), &qTyp},
        {QStringLiteral("tabTyp"), &qTyp},
    });
}
