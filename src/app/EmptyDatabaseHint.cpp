/*
 * Covers the component page with a first-steps panel for as long as the component dataset is open,
 * empty and not being edited. The constructor builds one grid row per step and then subscribes to
 * the four datasets behind the steps; their events lead to update(), which sets the ticks and
 * decides on visibility. The panel belongs to no layout, so an event filter on its parent keeps it
 * as large as the page. The step buttons only switch pages, except the last, which also starts a
 * new component.
 */
#include "app/EmptyDatabaseHint.h"

#include "app/fMain.h"
#include "db/DataSource.h"
#include "editing/BoxPage.h"
#include "editing/CasePage.h"
#include "editing/ComponentPage.h"
#include "editing/TypePage.h"
#include "ui/Guard.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString Tick = QStringLiteral("✓");
}

EmptyDatabaseHint::EmptyDatabaseHint(TfrmMain& window) : QFrame(window.tabBauteil->tabBBauteil), FWindow(window)
{
    setObjectName(QStringLiteral("panErsteSchritte"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Die Datenbank ist noch leer.</b> So fangen Sie an:"), this);
    layout->addWidget(title);
    auto* steps = new QGridLayout;
    layout->addLayout(steps);
    addStep(Types, QStringLiteral("Typen anlegen"),
            QStringLiteral("auf der Seite „Typ“: die Arten der Bauteile als Baum, z. B. Widerstände › SMD"),
            window.tabTyp);
    addStep(Boxes, QStringLiteral("Kisten anlegen"), QStringLiteral("auf der Seite „Kiste“: wo die Teile liegen"),
            window.tabKiste);
    addStep(Packages, QStringLiteral("Gehäuse anlegen"),
            QStringLiteral("auf der Seite „Gehäuse“: Bauformen wie 0805 oder DIP-8"), window.tabCase);
    addStep(Components, QStringLiteral("Bauteil anlegen"),
            QStringLiteral("hier: ein Bauteil mit Typ, dann sein Lager und seine Lieferanten"), window.tabBauteil);
    // The step's enum value is its index in the three arrays and its grid row too, so addStep()
    // must have run for each step before this loop.
    for (int step = Types; step <= Components; ++step) {
        steps->addWidget(FTicks[step], step, 0);
        steps->addWidget(FButtons[step], step, 1);
        steps->addWidget(FTexts[step], step, 2);
    }
    steps->setColumnStretch(2, 1);
    FDemo = new QPushButton(QStringLiteral("Demo-Werkstatt öffnen"), this);
    FDemo->setObjectName(QStringLiteral("btnErsteDemo"));
    connect(FDemo, &QPushButton::clicked, this, ui::guarded(FDemo, [this] { FWindow.openDemoWorkshop(); }));
    auto* demo = new QHBoxLayout;
    demo->addWidget(FDemo);
    demo->addWidget(
        new QLabel(
            QStringLiteral("Zum Ausprobieren: eine fertige Werkstatt; Ihre eigene Datenbank bleibt, wie sie ist."),
            this),
        1);
    layout->addSpacing(8);
    layout->addLayout(demo);
    layout->addStretch(1);

    // No layout manages the hint inside its parent, so the parent's resize events are the cue to
    // follow its size.
    parentWidget()->installEventFilter(this);
    for (db::DataSource* source : {&window.dsBauteil, &window.dsTyp, &window.dsKiste, &window.dsCase})
        source->subscribe(this, [this](const db::DataEvent& event) {
            // A changed field or a record being written leaves the hint as it is; opening, closing
            // and the remaining kinds of event make it look again.
            if (event.kind != db::DataEvent::Kind::FieldChanged && event.kind != db::DataEvent::Kind::UpdateRecord)
                update();
        });
    // The datasets may be open already, in which case no event would come to set the first state.
    // The labels must exist by now, because update() writes the ticks into them.
    update();
}

void EmptyDatabaseHint::addStep(Step step, const QString& caption, const QString& text, QWidget* page)
{
    // Indexed by Step, so the order has to match the enum.
    static const char* const names[] = {"btnErsteTypen", "btnErsteKisten", "btnErsteGehaeuse", "btnErsteBauteile"};
    FTicks[step] = new QLabel(this);
    FTicks[step]->setMinimumWidth(fontMetrics().horizontalAdvance(Tick) + 4);
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(names[step]));
    FTexts[step] = new QLabel(text, this);
    FButtons[step] = button;
    connect(button, &QPushButton::clicked, this, ui::guarded(button, [this, step, page] {
                FWindow.pgMain->setCurrentWidget(page);
                // Going through the button's click runs whatever is connected to it, and a
                // disabled button leaves it at the page switch.
                if (step == Components) // the first component: a new record, as "Neuer Datensatz" makes it
                    if (auto* add = FWindow.findChild<QAbstractButton*>(QStringLiteral("spBNew"));
                        add && add->isEnabled())
                        add->click();
            }));
}

bool EmptyDatabaseHint::stepDone(Step step) const
{
    // In the order of Step as well. A closed dataset counts as not done, so its tick disappears on
    // disconnecting.
    const db::Dataset* datasets[] = {&FWindow.qTyp, &FWindow.qKiste, &FWindow.qCase, &FWindow.qBauteil};
    const db::Dataset& dataset = *datasets[step];
    return dataset.active() && !dataset.isEmpty();
}

// Hides QWidget::update(): a call to update() in this class evaluates the datasets and does not
// merely ask for a repaint.
void EmptyDatabaseHint::update()
{
    const db::Dataset& components = FWindow.qBauteil;
    // A first component being entered hides the hint before it is saved, as the panel would
    // otherwise lie over the fields. If that entry is cancelled and the dataset is still empty,
    // the next evaluation shows the hint again.
    const bool empty = components.active() && components.isEmpty() && !components.editing();
    for (int step = Types; step <= Components; ++step)
        FTicks[step]->setText(stepDone(Step(step)) ? Tick : QString());
    if (empty) {
        // Siblings created after the hint would be stacked above it, hence raise().
        setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(empty);
}

bool EmptyDatabaseHint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize event is only observed, not consumed, so the page still handles it itself.
    return QFrame::eventFilter(watched, event);
}
