#pragma once

#include <QTextBrowser>

// The user's guide in a window of its own: the Markdown of docs/guide.md with its pictures, built into the
// program, so it opens from the build folder, a home-folder installation and the package alike (a system may
// leave /usr/share/doc out). Pictures wider than the window's text are shown scaled down to fit.
class GuideWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);

    static QUrl guideUrl();
    // Public for a look at what the window shows; a picture name is taken relative to the guide.
    QVariant loadResource(int type, const QUrl& name) override;
};
