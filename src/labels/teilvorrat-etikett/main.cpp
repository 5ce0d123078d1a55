// teilvorrat-etikett: writes box, stock-entry and component labels as a PDF at the label's own size.

#include "LabelCommand.h"
#include "tools/LocalTimeZone.h"

#include <QGuiApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone();
    bool help = false;
    for (int i = 1; i < argc; ++i)
        help = help || std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0;
    // Fonts and the PDF writer need a GUI application, though no window is ever shown: no display needed. The
    // usage needs none, and so says nothing of a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        help ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
    return runLabelCommand(app->arguments().mid(1), stdout, stderr);
}
