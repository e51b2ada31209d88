// The main window's layouts by view mode, and its side panels.
#include "ui/window/mainwindow.h"

#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/linkedit.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/window/emptylistpanel.h"
#include "ui/window/videopanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// The sizes of the layouts, in device-independent pixels; a desktop font that needs
// more room widens them.
constexpr QSize kListModeMinimum(600, 546);
constexpr QSize kCompactSize(310, 586);
constexpr QSize kSidePanelSize(600, 546);
constexpr int kColumnWidth = 288;
// The frame, margins and spacing of the information panel around its texts.
constexpr int kColumnMargins = 36;
// Between two toolbars of a row.
constexpr int kToolBarGap = 4;

bool InNormalState(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

void TUIForm::RememberGeometry()
{
    if (!isVisible() || viewMode_ < 0)
        return;
    const bool normal = InNormalState(*this);
    if (viewMode_ == kViewList || (viewMode_ == kViewVideoOnly && normal))
        savedGeometry_.setSize(size());
    if (viewMode_ != kViewMaximised && normal)
        savedGeometry_.moveTopLeft(pos());
}

void TUIForm::SetViewMode(int mode)
{
    RememberGeometry();
    const int current = viewMode_;
    switch (mode) {
    case kViewSidePanel:
        if (current != kViewSidePanel && current >= 0)
            previousMode_ = current;
        break;
    case kViewMaximised:
        if (current != kViewSidePanel && current != kViewMaximised && current >= 0)
            previousMode_ = current;
        CloseSidePanels();
        break;
    default:
        CloseSidePanels();
        break;
    }
    viewMode_ = mode;
    // Every mode but the maximised one is laid out in a normal window.
    if (mode != kViewMaximised && isMaximized())
        showNormal();
    ArrangePanels();
    ApplySizeLimits();
    if (mode == kViewMaximised) {
        if (!isMaximized())
            showMaximized();
    } else if (isVisible() && (mode == kViewList || mode == kViewVideoOnly)) {
        resize(savedGeometry_.size());
        move(savedGeometry_.topLeft());
    }
    if (mode != kViewSidePanel && mode != kViewMaximised)
        app_->Actions().Find(QStringLiteral("taVideoSeule"))->SetChecked(mode == kViewVideoOnly);
    RefreshActions();
}

void TUIForm::ArrangePanels()
{
    const int mode = viewMode_;
    if (mode == kViewSidePanel) {
        ShowPage(sidePage_);
        return;
    }
    if (mode == kViewCompact && app_->List().Count() == 0) {
        const bool wasShown = EmptyListPanelVisible();
        ShowPage(emptyPanel_);
        // The help takes the keyboard once the window is idle; it shows no caret.
        if (!wasShown)
            QTimer::singleShot(0, this, [this] {
                if (EmptyListPanelVisible())
                    emptyPanel_->Text().setFocus();
            });
        return;
    }
    ShowPage(mainPage_);
    column_->setVisible(mode != kViewVideoOnly);
    listPanel_->setVisible(mode != kViewCompact && mode != kViewVideoOnly && !scenesEditing_);
    info_->setVisible(!scenesEditing_);
    scenePanel_->setVisible(scenesEditing_);
    sceneListPanel_->setVisible(scenesEditing_);
    const bool compact = mode == kViewCompact;
    splitter_->setOrientation(compact ? Qt::Vertical : Qt::Horizontal);
    // The list at the left of the video, or at its right; above it when compact.
    splitter_->insertWidget(compact || app_->Preferences.listeGauche ? 0 : 1, column_);
    splitter_->setStretchFactor(splitter_->indexOf(column_), 0);
    splitter_->setStretchFactor(splitter_->indexOf(video_), 1);
    columnSizePending_ = true;
    SizeColumn();
}

// The column of the list keeps its width (its height when compact) and the video takes
// the rest; done again once the splitter has its size when it has none yet.
void TUIForm::SizeColumn()
{
    const bool compact = splitter_->orientation() == Qt::Vertical;
    const int total = compact ? splitter_->height() : splitter_->width();
    const int along = compact ? (scenesEditing_ ? column_->minimumSizeHint().height() : info_->sizeHint().height())
                              : (columnWidth_ > 0 ? columnWidth_ : ColumnWidth());
    if (!splitter_->isVisible() || total <= along)
        return;
    const int rest = total - along - splitter_->handleWidth();
    const bool columnFirst = splitter_->indexOf(column_) == 0;
    splitter_->setSizes(columnFirst ? QList<int>{along, rest} : QList<int>{rest, along});
    columnSizePending_ = false;
}

bool TUIForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == splitter_ && event->type() == QEvent::Resize && columnSizePending_)
        SizeColumn();
    return QMainWindow::eventFilter(watched, event);
}

void TUIForm::ApplySizeLimits()
{
    // The layouts take the panels just shown, hidden or turned before they are measured.
    for (QWidget *changed : {static_cast<QWidget *>(splitter_), mainPage_, centralWidget()})
        changed->updateGeometry();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSize needed = minimumSizeHint();
    // Where the list or the video has room, so have the toolbars.
    if (viewMode_ == kViewList || viewMode_ == kViewVideoOnly)
        needed.setWidth(std::max(needed.width(), ToolBarRowWidth()));
    switch (viewMode_) {
    case kViewCompact:
        needed.setWidth(std::max(needed.width(), ColumnWidth() + kCompactSize.width() - kColumnWidth));
        setFixedSize(kCompactSize.expandedTo(needed));
        break;
    case kViewSidePanel:
        // Room for the larger of the side panels, so that going from one to the other
        // keeps the window as it is.
        if (const QWidget *open = OpenSidePanel()) {
            QSize panels = open->minimumSizeHint();
            for (const QWidget *panel : {optionsPanel_, aboutPanel_})
                if (panel)
                    panels = panels.expandedTo(panel->minimumSizeHint());
            needed = needed.expandedTo(needed - open->minimumSizeHint() + panels);
        }
        setFixedSize(kSidePanelSize.expandedTo(needed));
        break;
    case kViewMaximised:
        setMinimumSize(needed);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        break;
    default:
        setMinimumSize(kListModeMinimum.expandedTo(needed));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        break;
    }
    statusBar()->setSizeGripEnabled(minimumSize() != maximumSize());
}

int TUIForm::ColumnWidth() const
{
    // Room for a caption and a long value of the information panel in the desktop's font.
    const int text = info_->fontMetrics().horizontalAdvance(QStringLiteral("Timecode  48000Hz 12(16) bits  stereo"));
    return std::max(kColumnWidth, text + kColumnMargins);
}

int TUIForm::ToolBarRowWidth() const
{
    int width = 0;
    for (const auto &[showAction, bar] : toolBars_)
        if (bar->isVisibleTo(this) && !bar->isFloating() && toolBarArea(bar) == Qt::TopToolBarArea)
            width += bar->sizeHint().width() + kToolBarGap;
    return width;
}

void TUIForm::BindSidePanel(const QString &actionName, QWidget *&panel, const TWindowParts::PanelFactory &factory)
{
    if (!factory)
        return;
    panel = factory(*this, sidePage_);
    panel->hide();
    sidePage_->layout()->addWidget(panel);
    TtoggleAction *action = app_->Actions().FindToggle(actionName);
    QWidget *const shown = panel;
    action->OnFalseExecute = [this, action, shown] {
        CloseSidePanels();
        shown->show();
        action->SetChecked(true);
        SetViewMode(kViewSidePanel);
        SetDockVisible(false);
        RefreshActions();
    };
    action->OnTrueExecute = [this, action, shown] {
        shown->hide();
        action->SetChecked(false);
        SetDockVisible(true);
        SetViewMode(previousMode_);
    };
}

void TUIForm::CloseSidePanels()
{
    bool closed = false;
    for (const auto &[name, panel] : {std::pair{"taOptions", optionsPanel_}, std::pair{"taApropos", aboutPanel_}}) {
        if (panel && !panel->isHidden()) {
            panel->hide();
            app_->Actions().Find(QString::fromLatin1(name))->SetChecked(false);
            closed = true;
        }
    }
    if (closed)
        SetDockVisible(true);
}
