#include "app/BusyCursor.h"
#include "app/QuitOnSignal.h"
#include "app/fMain.h"

#include "core/DefHanbuchDir.h"
#include "core/uErrMessages.h"

#include <QApplication>
#include <QTimer>

namespace {

// TEILVORRAT_SCREENSHOT=<file>: save a picture of the main window a few seconds after start, then end.
// Used to take the README's screenshot.
void scheduleScreenshot(TfrmMain& window)
{
    const QString file = qEnvironmentVariable("TEILVORRAT_SCREENSHOT");
    if (file.isEmpty())
        return;
    QTimer::singleShot(3000, &window, [&window, file] {
        window.grab().save(file);
        window.close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    uErrMessages::Initialize();
    int result = 0;
    {
        QApplication app(argc, argv);
        installBusyCursor();
        auto frmMain = std::make_unique<TfrmMain>();
        QuitOnSignal quitOnSignal([&frmMain] { frmMain->close(); });
        frmMain->show();
        frmMain->activateWindow(); // also where no window manager activates it (a bare X server)
        scheduleScreenshot(*frmMain);
        result = QApplication::exec();
        frmMain.reset();
    }
    core::DefHanbuchDir.clear();
    uErrMessages::Finalize();
    return result;
}
