#include "app/DatabaseLabel.h"

#include "app/DatabaseChoice.h"
#include "app/fMain.h"

#include <QStatusBar>

DatabaseLabel::DatabaseLabel(TfrmMain& window) : QLabel(window.stBar), FWindow(window)
{
    setObjectName(QStringLiteral("lblDatenbank"));
    setMinimumWidth(80);
    window.stBar->addPermanentWidget(this);
    // The datasets close before the connection does: the label looks once the close is over.
    window.dsBauteil.subscribe(this, [this](const db::DataEvent& event) {
        if (event.kind == db::DataEvent::Kind::Opened)
            refresh();
        else if (event.kind == db::DataEvent::Kind::Closed)
            QMetaObject::invokeMethod(this, &DatabaseLabel::refresh, Qt::QueuedConnection);
    });
    refresh();
}

void DatabaseLabel::refresh()
{
    FText = DatabaseChoice::of(FWindow.DB).description();
    if (!FWindow.DB.connected())
        FText += QStringLiteral(" – nicht verbunden");
    setToolTip(FText);
    // At most half the bar: a long path is cut in its middle, where it says least.
    setMaximumWidth(std::max(minimumWidth(), FWindow.width() / 2));
    setText(fontMetrics().elidedText(FText, Qt::ElideMiddle, maximumWidth() - 8));
    updateGeometry();
}

QSize DatabaseLabel::sizeHint() const
{
    return {std::min(fontMetrics().horizontalAdvance(FText) + 16, maximumWidth()), QLabel::sizeHint().height()};
}

QSize DatabaseLabel::minimumSizeHint() const
{
    return {minimumWidth(), QLabel::minimumSizeHint().height()};
}

void DatabaseLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(FText, Qt::ElideMiddle, width() - 8));
}
