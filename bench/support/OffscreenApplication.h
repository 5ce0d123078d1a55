#pragma once

#include <QApplication>

namespace bench {

// The benchmarks' application: on Qt's offscreen platform unless QT_QPA_PLATFORM names another, so that a
// benchmark measures the same work with or without a display.
class OffscreenApplication : public QApplication
{
public:
    OffscreenApplication(int& argc, char** argv);
};

} // namespace bench
