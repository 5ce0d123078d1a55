// The connection tick: connects, opens the main datasets, and collects failures for the "Errors" dialog.
#include "app/fMain.h"

#include "core/uErrMessages.h"

#include <QTimer>

void TfrmMain::tmrBackgroundTimer()
{
    uErrMessages::Enter(QStringLiteral("tmrBackgroundTimer"));
    tmrBackground->setInterval(1500);
    if (DB.connected()) {
        uErrMessages::Leave();
        return;
    }
    try {
        tmrBackground->stop();
        DB.connect();
        openDatasets();
        tmrBackground->start();
        if (SetLookupListSources)
            SetLookupListSources();
        uErrMessages::WriteLog(QStringLiteral("Database Connected."));
        qBauteil.disableControls();
        qBauteil.setSortedFields(QStringLiteral("Bezeichnung"));
        qBauteil.setSortType(db::SortType::Ascending);
        qBauteil.first();
        qBauteil.enableControls();
    } catch (const std::exception& error) {
        if (DB.connected())
            DB.disconnect();
        const QString line = QStringLiteral("Error: Cannot open Database! ") + QString::fromUtf8(error.what());
        uErrMessages::WriteLog(line);
        PendingErrors += QStringLiteral("\r\n") + line;
        tmrBackground->start();
    }
    uErrMessages::Leave();
}

void TfrmMain::openDatasets()
{
    qAdr.open();
    qCase.open();
    qKiste.open();
    if (TypTreeOpen)
        TypTreeOpen();
    qBauteil.open();
    qBestell.open();
}
