/*
 * Sets QT_QPA_PLATFORM to offscreen, when it is unset or empty, before QApplication reads it.
 */
#include "support/OffscreenApplication.h"

namespace {

int& offscreenUnlessNamed(int& argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

namespace bench {

// The helper runs as the base class's argument, because QApplication picks its platform in its own
// constructor.
OffscreenApplication::OffscreenApplication(int& argc, char** argv) : QApplication(offscreenUnlessNamed(argc), argv) {}

} // namespace bench
