// The inlay editor "Edit the inlay": a tool window that stays on top and changes the
// shared overlay settings as the user works: the kind of inlay (datecode, timecode,
// personal text), the two date formats, the personal templates, the font, its size,
// style and colour, the outline, the alignment, when and how long the inlay shows,
// with a preview of each kind's two lines. Every change is told at once (OnChanged)
// so the frame shown is drawn again. Closing it asks to stop editing instead.
// Owned by the window's player, which owns the settings too; UI thread only.
#pragma once

#include "files/item/avifichier.h"
#include "media/inlay/incrustrec.h"

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TEditIncrustForm final : public QWidget {
public:
    explicit TEditIncrustForm(TIncrustSettings &overlay, QWidget *parent = nullptr);

    // The editor's personal templates ("texte1", "texte2").
    void SetPersonalTemplates(const QString &line1, const QString &line2);
    QString Personal1() const;
    QString Personal2() const;
    // The file the previews and the personal templates take their values from; none:
    // the present time and the templates as typed.
    void SetFile(const TaviFichier *file);
    // The controls as the settings are now.
    void ShowSettings();
    // The two line templates of the kind chosen.
    TIncrustTemplates Templates() const;

    // A setting changed: apply it.
    std::function<void()> OnChanged;
    // A kind was chosen: the inlay must be displayed.
    std::function<void()> OnDisplayAsked;
    // The alignment changed (already in the settings).
    std::function<void(IncrustAlignment alignment)> OnAlignment;
    // The window was closed: stop editing.
    std::function<void()> OnCloseAsked;

    QButtonGroup &Kinds() const { return *kinds_; }
    // The same kinds beside the alignments.
    QButtonGroup &KindCopies() const { return *kindCopies_; }
    QButtonGroup &Alignments() const { return *alignments_; }
    QButtonGroup &Whens() const { return *whens_; }
    QComboBox &Format1() const { return *format1_; }
    QComboBox &Format2() const { return *format2_; }
    QLineEdit &PersonalEdit1() const { return *personal1_; }
    QLineEdit &PersonalEdit2() const { return *personal2_; }
    QComboBox &FontSize() const { return *size_; }
    QLineEdit &DurationEdit() const { return *duration_; }
    QToolButton &BorderButton() const { return *border_; }
    QLabel &Preview(IncrustKind kind) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *MakeTextPage();
    QWidget *MakeFontPage();
    QWidget *MakeTimingPage();
    void ChooseKind(int code);
    void Changed();
    void ShowPreviews();
    void SetBorder(int pixels);
    void ChooseColor();

    TIncrustSettings &overlay_;
    // What the previews and templates take from the file, when there is one.
    std::optional<TIncrustFileTexts> fileTexts_;
    std::optional<TDateTime> fileDatecode_;
    QString fileTimecode_;
    bool showing_ = false;  // the controls are being set from the settings

    QButtonGroup *kinds_;
    QButtonGroup *kindCopies_;
    QButtonGroup *alignments_;
    QButtonGroup *whens_;
    QComboBox *format1_;
    QComboBox *format2_;
    QLineEdit *personal1_;
    QLineEdit *personal2_;
    QLabel *previews_[3];
    QFontComboBox *fontName_;
    QComboBox *size_;
    QToolButton *bold_;
    QToolButton *italic_;
    QToolButton *underline_;
    QToolButton *color_;
    QToolButton *border_;
    QLineEdit *duration_;
};
