#include "actions/shellcompletion.h"

#include "actions/switchvalues.h"
#include "prefs/runsettings.h"

#include <QRegularExpression>

namespace {

// What follows the switch prefix, as the shells offer it: "a", "l=" (a value to type),
// "share", "share=mp4" and "share=mkv" (a value that may be left out, from a list).
QStringList switchWords(const ActionList &actions)
{
    QStringList words;
    for (const auto &action : actions.actions()) {
        const QString shown = switchWithValue(actions, *action);
        if (shown.isEmpty())
            continue;
        const QString name = shown.mid(1).section(QRegularExpression(QStringLiteral("[=\\[]")), 0, 0);
        const bool optional = shown.contains(QStringLiteral("[="));
        const QString value = shown.section(u'=', 1).remove(u']');
        if (value.isEmpty() || optional)
            words << name;
        if (value.contains(u'|')) {
            for (const QString &choice : value.split(u'|'))
                words << name + u'=' + choice;
        } else if (!value.isEmpty()) {
            words << name + u'=';
        }
    }
    words.removeDuplicates();
    return words;
}

// What follows --set: each setting's name with its "=", to type the value after.
QStringList settingWords()
{
    QStringList words;
    for (const RunSetting &setting : runSettings())
        words << setting.name + u'=';
    return words;
}

// The extensions of what the window opens by name: videos, and the lists and scripts
// usually kept as text.
const char kOpenedExtensions[] = "avi dv txt m3u";

}  // namespace

QString bashCompletion(const ActionList &actions, const QStringList &options)
{
    // "=" breaks words in bash: after "/l=" the value is a word of its own, which
    // `-o default` completes as a file name.
    return QStringLiteral(R"(# bash completion of morvik, written by `morvik --completion bash`
_morvik()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local options='%1'
    local switches='%2'
    local extensions='%3'
    local settings='%4'
    COMPREPLY=()
    if [[ ${COMP_WORDS[COMP_CWORD-1]} == --set ]]; then
        COMPREPLY=($(compgen -W "$settings" -- "$cur"))
        compopt -o nospace 2>/dev/null
        return 0
    fi
    case $cur in
    --*)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        ;;
    [/+-]*)
        local prefix=${cur:0:1}
        COMPREPLY=($(compgen -P "$prefix" -W "$switches" -- "${cur:1}"))
        if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
            compopt -o nospace 2>/dev/null
        fi
        ;;
    *)
        [[ ${COMP_WORDS[COMP_CWORD-1]} == = ]] && return
        local name lower
        while IFS= read -r name; do
            lower=${name,,}
            if [[ -d $name || " $extensions " == *" ${lower##*.} "* ]]; then
                COMPREPLY+=("$name")
            fi
        done < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
        ;;
    esac
    return 0
}
complete -o default -F _morvik morvik
)")
        .arg(options.join(u' '), switchWords(actions).join(u' '), QString::fromLatin1(kOpenedExtensions),
             settingWords().join(u' '));
}

QString zshCompletion(const ActionList &actions, const QStringList &options)
{
    QStringList switches = switchWords(actions);
    for (QString &word : switches)
        word = u'\'' + word + u'\'';
    QString extensions = QString::fromLatin1(kOpenedExtensions);
    extensions.replace(u' ', u'|');
    return QStringLiteral(R"(#compdef morvik
# zsh completion of morvik, written by `morvik --completion zsh`
local -a options switches valued settings
options=(%1)
switches=(%2)
settings=(%4)
if [[ $words[CURRENT-1] == --set ]]; then
    compadd -S '' -a settings
elif [[ $PREFIX == --* ]]; then
    compadd -a options
elif [[ $PREFIX == [/+-]*=* ]]; then
    compset -P '*='
    _files
elif [[ $PREFIX == [/+-]* ]]; then
    compset -P 1 '[/+-]'
    valued=(${(M)switches:#*=})
    compadd -S '' -a valued
    compadd -- ${switches:#*=}
else
    _files -g '(#i)*.(%3)(-.)'
fi
)")
        .arg(options.join(u' '), switches.join(u' '), extensions, settingWords().join(u' '));
}
