#include "ui/window/actionbinder.h"

#include "ui/icons.h"

#include <QAction>
#include <QSet>
#include <QWidget>

#include <array>

namespace {

// The pictures of the actions that have one: of the unchecked state, then of the
// checked one when it differs.
struct IconRow {
    const char *action;
    const char *icon;
    const char *checkedIcon;
};

constexpr std::array kIcons = {
    IconRow{"saOuvrirFichiers", "open", nullptr},
    IconRow{"saOuvrirDossierPrefere", "open-preferred", nullptr},
    IconRow{"saOuvrirScript", "script", nullptr},
    IconRow{"saCollerFichiers", "paste", nullptr},
    IconRow{"taMute", "sound-on", "sound-off"},
    IconRow{"taAfficherIncrustation", "inlay", nullptr},
    IconRow{"taFullscreen", "fullscreen", nullptr},
    IconRow{"ccDecalageHoraire", "time-difference", nullptr},
    IconRow{"ccDossierParent", "parent-folder", nullptr},
    IconRow{"taEditerIncrust", "edit-inlay", nullptr},
    IconRow{"taEditerScenes", "edit-scenes", nullptr},
    IconRow{"taDeinterlace", "deinterlace", nullptr},
    IconRow{"saSupprimerScene", "scene-delete", nullptr},
    IconRow{"saInsererScene", "scene-insert", nullptr},
    IconRow{"taEditerTitres", "edit-title", nullptr},
    IconRow{"saEnregistrerScn", "save", nullptr},
    IconRow{"saViderListe", "list-empty", nullptr},
    IconRow{"saSauverListe", "list-save", nullptr},
    IconRow{"saSelectionnerTout", "select-all", nullptr},
    IconRow{"taOptions", "settings", nullptr},
    IconRow{"saQuitter", "quit", nullptr},
    IconRow{"taApropos", "about", nullptr},
    IconRow{"taRaccourcis", "shortcuts", nullptr},
};

const IconRow *IconsOf(const QString &name)
{
    for (const IconRow &row : kIcons)
        if (name == QLatin1String(row.action))
            return &row;
    return nullptr;
}

// Captions are plain text: an ampersand is no mnemonic.
QString MenuText(const QString &caption)
{
    return QString(caption).replace(u'&', QStringLiteral("&&"));
}

}  // namespace

TActionBinder::TActionBinder(const TActionList &actions, QWidget &window)
{
    QSet<QKeySequence> claimed;
    for (const auto &owned : actions.Actions()) {
        TCustomSuperAction *action = owned.get();
        auto *qaction = new QAction(&window);
        qaction->setObjectName(action->Name());
        QList<QKeySequence> keys;
        for (const QKeySequence &key : action->Shortcuts) {
            if (!claimed.contains(key)) {
                claimed.insert(key);
                keys << key;
            }
        }
        qaction->setShortcuts(keys);
        qaction->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(qaction, &QAction::triggered, qaction, [this, action] {
            if (OnTriggered)
                OnTriggered(*action);
        });
        window.addAction(qaction);
        Bound bound{action, qaction, {}, {}, {}};
        if (const IconRow *icons = IconsOf(action->Name())) {
            bound.falseIcon = QString::fromLatin1(icons->icon);
            bound.trueIcon = QString::fromLatin1(icons->checkedIcon ? icons->checkedIcon : icons->icon);
        }
        bound_.push_back(bound);
    }
    Sync();
}

QAction *TActionBinder::Of(const QString &name) const
{
    for (const Bound &bound : bound_)
        if (bound.action->Name() == name)
            return bound.qaction;
    // The window's menus and toolbars are tables of names: a name that is no action is
    // a fault of the program, found by any test that opens the window.
    qFatal("The window names an action the program does not have: %s", qPrintable(name));
}

void TActionBinder::SetCheckable(const QString &name)
{
    if (QAction *qaction = Of(name))
        qaction->setCheckable(true);
}

void TActionBinder::Sync() const
{
    for (const Bound &bound : bound_)
        Sync(bound);
}

void TActionBinder::Sync(const Bound &bound) const
{
    const TCustomSuperAction &action = *bound.action;
    QAction &qaction = *bound.qaction;
    qaction.setText(MenuText(action.Caption));
    QString hint = action.Hint.isEmpty() ? action.Caption : action.Hint;
    if (!qaction.shortcut().isEmpty())
        hint += QStringLiteral(" (") + qaction.shortcut().toString(QKeySequence::NativeText) + u')';
    qaction.setToolTip(hint);
    const QString &icon = action.Checked() ? bound.trueIcon : bound.falseIcon;
    if (icon != bound.shownIcon) {
        bound.shownIcon = icon;
        qaction.setIcon(ThemedIcon(icon));
    }
    if (qaction.isCheckable())
        qaction.setChecked(action.Checked());
    qaction.setVisible(action.Visible);
    qaction.setEnabled(action.Enabled && action.ExecutionHandler());
}
