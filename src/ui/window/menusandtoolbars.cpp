/*
 * Builds the window's menu bar and top toolbars from two constant tables, taking each item's
 * QAction from the binder by its ActionId, and ties each toolbar's visibility to a checkable show
 * action of the core. syncToolBar shows a bar only while the toolbars are shown and its action is
 * visible and checked; the applying_ flag keeps that change from returning through
 * visibilityChanged as if the user had closed the bar. A resize of the menu bar refits it: when
 * the menus no longer fit side by side, they move into one "Menu" menu. hideEmptyMenus hides the
 * menus with nothing visible, then refits.
 */
#include "ui/window/menusandtoolbars.h"

#include "actions/actionlist.h"
#include "ui/keytextmenu.h"
#include "ui/window/actionbinder.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <array>

namespace {

using Id = ActionId;

// The toolbars, from left to right, with the action that shows or hides each.
struct ToolBarRow {
    // The bar's object name; caption is its window title, translated only when the bar is made.
    const char *name;
    const char *caption;
    // Made checkable in the constructor; checking it shows the bar and unchecking hides it.
    ActionId showAction;
    std::vector<ActionId> actions;
};

// Bars are added to the top area in this order, so it is their order from left to right.
const std::array kToolBars = {
    ToolBarRow{"tbOuvrir", QT_TRANSLATE_NOOP("MenusAndToolBars", "Open files"), Id::OpenToolBar,
               {Id::OpenPreferredFolder, Id::OpenFiles, Id::RunScript, Id::PasteFiles}},
    ToolBarRow{"tbVideo", QT_TRANSLATE_NOOP("MenusAndToolBars", "Change the Video"), Id::VideoToolBar,
               {Id::Mute, Id::ShowInlay, Id::FullScreen, Id::AddTimeDifference, Id::ParentFolder, Id::EditInlay,
                Id::EditScenes, Id::Deinterlace}},
    ToolBarRow{"tbScenes", QT_TRANSLATE_NOOP("MenusAndToolBars", "Scenes"), Id::ScenesToolBar,
               {Id::DeleteScene, Id::InsertScene, Id::EditTitles, Id::SaveScn}},
    ToolBarRow{"tbListe", QT_TRANSLATE_NOOP("MenusAndToolBars", "List"), Id::ListToolBar,
               {Id::EmptyList, Id::SaveList, Id::SelectAll}},
    ToolBarRow{"tbInterface", QT_TRANSLATE_NOOP("MenusAndToolBars", "Interface"), Id::InterfaceToolBar,
               {Id::Settings, Id::Quit, Id::About, Id::ShowShortcuts}},
};

// An entry of a menu: an action, a separator, or the start or the end of a submenu.
struct MenuEntry {
    // Entries after a kSubmenu go into that submenu until kEndSubmenu, which returns to the top
    // menu, so submenus do not nest.
    enum Kind { kAction, kSeparator, kSubmenu, kEndSubmenu };
    Kind kind;
    ActionId action = {};
    const char *title = nullptr;  // of a submenu

    // Implicit, so that a menu reads as the list of its actions.
    MenuEntry(ActionId id) : kind(kAction), action(id) {}
    // For separators and submenu starts; action keeps its default value and is not read for these
    // kinds.
    explicit MenuEntry(Kind entryKind, const char *submenuTitle = nullptr) : kind(entryKind), title(submenuTitle) {}
};

const MenuEntry kSeparator(MenuEntry::kSeparator);
const MenuEntry kEndSubmenu(MenuEntry::kEndSubmenu);
MenuEntry submenu(const char *title)
{
    return MenuEntry(MenuEntry::kSubmenu, title);
}

struct MenuRow {
    const char *title;
    std::vector<MenuEntry> entries;
};

// Each row is one menu of the bar, in order. An id may appear in more than one menu, as ShowList
// does in "Files" and "Display"; both entries use the one QAction the binder gives.
const std::vector<MenuRow> kMenus = {
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Files"),
     {Id::OpenFiles, Id::PasteFiles, Id::OpenFolder, Id::OpenPreferredFolder, Id::OpenAll, kSeparator,
      Id::OpenPlaylist, Id::OpenDefaultPlaylist, Id::SaveList, kSeparator, Id::ShowList,
      submenu(QT_TRANSLATE_NOOP("MenusAndToolBars", "Sort the list")), Id::SortByName, Id::SortBySize,
      Id::SortByFileDate, Id::SortByDatecode, Id::SortByTimecode, Id::SortByDuration, kEndSubmenu, Id::EmptyList,
      Id::TotalDuration, kSeparator, Id::Quit}},
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Display"),
     {Id::ShowList, submenu(QT_TRANSLATE_NOOP("MenusAndToolBars", "Tool bars")), Id::OpenToolBar, Id::VideoToolBar,
      Id::ScenesToolBar, Id::ListToolBar, Id::InterfaceToolBar, kEndSubmenu, kSeparator, Id::VideoOnly,
      Id::ListAtRight, Id::FullScreen, Id::CompactView}},
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Video"),
     {Id::PlayPause, Id::Mute, Id::VolumeUp, Id::VolumeDown,
      submenu(QT_TRANSLATE_NOOP("MenusAndToolBars", "Sound pairs")), Id::PlayBothSoundPairs, Id::PlayFirstSoundPair,
      Id::PlaySecondSoundPair, kEndSubmenu, Id::Deinterlace, Id::NextDamagedFrame, kSeparator, Id::OpenWithPelnix,
      Id::OpenWithF3, Id::OpenWithF4, Id::PlayWithDefaultPlayer, kSeparator, Id::RiffHeader, Id::FixFrameRate,
      Id::ChangeCodec, Id::SetFileDate, kSeparator, Id::ParentFolder, Id::RemoveFiles, Id::DeleteFiles}},
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Rename"), {Id::AddDatecode, Id::AddTimecode, Id::Rename, Id::ShortenName}},
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Convert"),
     {Id::ConvertToType1, Id::ConvertToType2, Id::RecompressToType2, Id::FixType2, kSeparator, Id::ConvertToNtsc,
      Id::ConvertToPal, Id::ConvertTo4x3, Id::ConvertTo16x9, kSeparator, Id::FixTimeDifference,
      Id::OverwriteDatecode, Id::SetTapeClock, kSeparator, Id::ExtractAudio, kSeparator, Id::ExportForSharing, Id::Rewrap,
      Id::SplitInRecordings, Id::ExportCatalogue}},
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Inlay"),
     {Id::ShowInlay, Id::EditInlay, Id::BurnInlay, kSeparator, Id::CreateSrt, Id::DeleteSrt}},
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "Scenes"),
     {Id::EditScenes, kSeparator, Id::ScenesByContent, Id::ScenesByDatecode, Id::ScenesByInterval, Id::DeleteScn,
      kSeparator, Id::ExportScenesText, Id::ExportScenesWriter, Id::ExportScenesCalc, Id::ExportScenesExcel,
      Id::ExportScenesWord, kSeparator, Id::CutScenes}},
    //: The help menu.
    {QT_TRANSLATE_NOOP("MenusAndToolBars", "?"), {Id::ShowShortcuts, Id::Settings, Id::About}},
};

// Width and height, in pixels, of every toolbar icon.
constexpr int kToolBarIconSize = 20;
// Between two toolbars of a row.
constexpr int kToolBarGap = 4;

// True when the menu holds a visible action that is not a separator, or a visible submenu that
// itself holds one, checked recursively. A menu of only separators and empty submenus counts as
// empty.
bool menuHasVisibleItem(const QMenu &menu)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (!action->menu() || menuHasVisibleItem(*action->menu()))
            return true;
    }
    return false;
}

}  // namespace

// The show actions are made checkable before the menus and bars take their QActions. rowChanged
// may be empty; syncToolBar checks it before calling.
MenusAndToolBars::MenusAndToolBars(QMainWindow &window, ActionList &actions, const ActionBinder &binder,
                                   std::function<void()> rowChanged)
    : window_(window), actions_(actions), binder_(binder), rowChanged_(std::move(rowChanged))
{
    for (const ToolBarRow &row : kToolBars)
        binder_.setCheckable(row.showAction);
    createMenus();
    createToolBars();
    window_.menuBar()->installEventFilter(this);
}

void MenusAndToolBars::createMenus()
{
    for (const MenuRow &row : kMenus) {
        auto *menu = new KeyTextMenu(QCoreApplication::translate("MenusAndToolBars", row.title), &window_);
        window_.menuBar()->addMenu(menu);
        menus_.push_back(menu);
        KeyTextMenu *into = menu;
        for (const MenuEntry &entry : row.entries) {
            switch (entry.kind) {
            case MenuEntry::kAction:
                into->addAction(binder_.of(entry.action));
                break;
            case MenuEntry::kSeparator:
                into->addSeparator();
                break;
            case MenuEntry::kSubmenu:
                // The submenu is created inside the current menu, and the entries that follow go
                // into it.
                into = into->addKeyTextMenu(QCoreApplication::translate("MenusAndToolBars", entry.title));
                break;
            case MenuEntry::kEndSubmenu:
                into = menu;
                break;
            }
        }
    }
    // The collected menu holds the same QMenu objects as the bar, so both show the same actions
    // and states.
    collected_ = new KeyTextMenu(QCoreApplication::translate("MenusAndToolBars", "&Menu"), &window_);
    collected_->setObjectName(QStringLiteral("collectedMenus"));
    for (QMenu *menu : menus_)
        collected_->addMenu(menu);
}

void MenusAndToolBars::createToolBars()
{
    for (const ToolBarRow &row : kToolBars) {
        auto *bar = new QToolBar(QCoreApplication::translate("MenusAndToolBars", row.caption), &window_);
        bar->setObjectName(QString::fromLatin1(row.name));
        bar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
        const ActionId showAction = row.showAction;
        // The spacer expands and pushes the bar's actions to the right end of the row.
        if (showAction == Id::InterfaceToolBar) {
            // The "Interface" toolbar keeps to the right edge of the row.
            auto *spacer = new QWidget(bar);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            bar->addWidget(spacer);
        }
        for (const ActionId item : row.actions)
            bar->addAction(binder_.of(item));
        window_.addToolBar(Qt::TopToolBarArea, bar);
        toolBars_.emplace_back(showAction, bar);
        // Changes made by syncToolBar itself, or while setShown(false) holds the bars hidden, are
        // ignored, since they do not come from the user.
        connect(bar, &QToolBar::visibilityChanged, this, [this, showAction](bool visible) {
            // A floating toolbar closed by the user unchecks its action.
            if (applying_ || !shown_)
                return;
            Action &action = actions_.action(showAction);
            if (action.checked() != visible) {
                action.setChecked(visible);
                // The binder refreshes the QActions so menus and toolbars show the new checked
                // state.
                binder_.sync();
            }
        });
        // Each show action is required to be a SimpleAction, since onExecute is set on it here.
        SimpleAction &action = static_cast<SimpleAction &>(actions_.action(showAction));
        // Running the action flips its checked state and shows or hides the bar to match.
        action.onExecute = [this, &action, showAction] {
            action.setChecked(!action.checked());
            syncToolBar(showAction);
        };
    }
    // Runs only after every bar is made, so each bar starts with the state of its action.
    for (const auto &[showAction, bar] : toolBars_)
        syncToolBar(showAction);
}

// True only for the five show actions in kToolBars.
bool MenusAndToolBars::isToolBarAction(ActionId id)
{
    return std::ranges::any_of(kToolBars, [id](const ToolBarRow &row) { return row.showAction == id; });
}

// Returns nullptr for an id that is not a show action.
QToolBar *MenusAndToolBars::toolBar(ActionId showAction) const
{
    for (const auto &[action, bar] : toolBars_)
        if (action == showAction)
            return bar;
    return nullptr;
}

void MenusAndToolBars::syncToolBar(ActionId showAction)
{
    const Action &action = actions_.action(showAction);
    QToolBar *bar = toolBar(showAction);
    if (!bar)
        return;
    // isVisibleTo(&window_) gives the state relative to the window, so the check also holds before
    // the window is shown.
    const bool visible = shown_ && action.visible && action.checked();
    // An unchanged bar returns early, so rowChanged_ runs only when a bar really appears or
    // disappears.
    if (bar->isVisibleTo(&window_) == visible)
        return;
    applying_ = true;
    bar->setVisible(visible);
    applying_ = false;
    if (rowChanged_)
        rowChanged_();
}

// Hides or restores every bar without touching the checked states; setShown(true) brings back just
// the checked, visible ones.
void MenusAndToolBars::setShown(bool shown)
{
    shown_ = shown;
    for (const auto &[showAction, bar] : toolBars_)
        syncToolBar(showAction);
}

// Sum of the size hints of the bars shown and docked in the top area, plus 4 for each: bars of 120
// and 200 pixels give 328. Floating bars and bars in other areas add nothing.
int MenusAndToolBars::rowWidth() const
{
    int width = 0;
    for (const auto &[showAction, bar] : toolBars_)
        if (bar->isVisibleTo(&window_) && !bar->isFloating() && window_.toolBarArea(bar) == Qt::TopToolBarArea)
            width += bar->sizeHint().width() + kToolBarGap;
    return width;
}

void MenusAndToolBars::hideEmptyMenus()
{
    for (QMenu *menu : menus_)
        menu->menuAction()->setVisible(menuHasVisibleItem(*menu));
    fitMenus();
}

// Taking a menu's action out of the bar leaves it visible in the "Menu" menu; hiding it
// would hide it there too.
void MenusAndToolBars::setCollected(bool collected)
{
    // Does nothing when already in the asked state, so menus are never added to the bar twice.
    if (collected == isCollected_)
        return;
    QMenuBar *bar = window_.menuBar();
    if (collected) {
        for (QMenu *menu : menus_)
            bar->removeAction(menu->menuAction());
        bar->addAction(collected_->menuAction());
    } else {
        bar->removeAction(collected_->menuAction());
        for (QMenu *menu : menus_)
            bar->addAction(menu->menuAction());
    }
    isCollected_ = collected;
}

void MenusAndToolBars::fitMenus()
{
    // Moving menu actions can resize the menu bar, whose Resize event calls back into fitMenus;
    // the flag stops that re-entry.
    if (fitting_)
        return;
    fitting_ = true;
    QMenuBar *bar = window_.menuBar();
    // The bar's size hint is the width of its menus side by side.
    setCollected(false);
    setCollected(bar->sizeHint().width() > bar->width());
    fitting_ = false;
}

bool MenusAndToolBars::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_.menuBar() && event->type() == QEvent::Resize)
        fitMenus();
    // The event is never consumed, so the menu bar still handles its own resize.
    return QObject::eventFilter(watched, event);
}

// Lists only the show actions now visible; the menu belongs to parent through Qt's parenting.
QMenu *MenusAndToolBars::popupMenu(QWidget *parent) const
{
    auto *menu = new KeyTextMenu(QString(), parent);
    for (const ToolBarRow &row : kToolBars)
        if (QAction *action = binder_.of(row.showAction); action->isVisible())
            menu->addAction(action);
    return menu;
}
