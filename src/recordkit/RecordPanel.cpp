#include "recordkit/RecordPanel.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/LocaleText.h"

#include "ui/DBText.h"
#include "ui/Glyphs.h"
#include "ui/SpeedButton.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace recordkit {

namespace {
const char* const hints[] = {"Neuer Datensatz",   "Kopiere Datensatz", "Speichere Datensatz",
                             "Eingabe abbrechen", "Lösche Datensatz",  "Drucken"};
constexpr int buttonX[] = {0, 34, 68, 102, 136, 170};
constexpr int buttonTop = 0;
constexpr int labelPadding = 4; // pixels beyond the text, for the label's own margin

// A change date in the panel's font, with digits that are wide in most fonts.
int dateWidth(const QFontMetrics& metrics)
{
    const QDateTime widest(QDate(2028, 12, 28), QTime(20, 58, 58));
    return metrics.horizontalAdvance(QLocale().toString(widest, db::LocaleText::dateTimeFormat())) + labelPadding;
}
} // namespace

RecordPanel::RecordPanel(const QString& panelName, const ButtonNames& buttonNames, db::DataSource& source,
                         QWidget* parent, bool withParentLink)
    : QWidget(parent), FSource(source)
{
    setObjectName(panelName);
    setFixedHeight(Height);
    for (int kind = New; kind <= Print; ++kind) {
        auto* button = new ui::SpeedButton(buttonNames[kind], QString::fromUtf8(hints[kind]), this);
        button->setGlyph(ui::Glyphs::recordButton(static_cast<ui::RecordButton>(kind)));
        button->setFixedSize(kind == Save ? 25 : 27, 27); // a speed button's own fixed size is 27 by 27
        button->move(buttonX[kind], buttonTop);
        button->setEnabled(false);
        FButtons[kind] = button;
    }
    int x = buttonX[Print] + 27 + 16;
    x = addLabel(QStringLiteral("ID:"), QStringLiteral("ID"), source, x, 50);
    if (withParentLink)
        x = addLabel(QStringLiteral("ID_ID:"), QStringLiteral("ID_ID"), source, x, 50);
    addLabel(QStringLiteral("Datum:"), QStringLiteral("AendDatum"), source, x, dateWidth(fontMetrics()));
    source.subscribe(this, [this](const db::DataEvent& event) {
        if (event.kind != db::DataEvent::Kind::UpdateRecord)
            followDataset();
    });
    followDataset();
}

int RecordPanel::addLabel(const QString& caption, const QString& fieldName, db::DataSource& source, int x, int width)
{
    auto* title = new QLabel(caption, this);
    title->adjustSize();
    title->move(x, (Height - title->height()) / 2);
    x += title->width() + 4;
    auto* value = new ui::DBText(this);
    value->setObjectName(QStringLiteral("txt") + fieldName);
    value->setDataSource(&source);
    value->setDataField(fieldName);
    value->setGeometry(x, title->y(), width, title->height());
    return x + width + 8;
}

// Any data event may come with a change of state; while the dataset's controls are disabled none comes, and
// the enable at the end sends one.
void RecordPanel::followDataset()
{
    const db::Dataset* dataset = FSource.dataset();
    const bool open = dataset && dataset->active();
    const bool editing = open && dataset->editing();
    enableRecordButtons(open);
    FButtons[Save]->setEnabled(editing);
    FButtons[Abort]->setEnabled(editing);
}

void RecordPanel::enableRecordButtons(bool on)
{
    for (Button kind : {New, Copy, Delete, Print})
        FButtons[kind]->setEnabled(on);
}

} // namespace recordkit
