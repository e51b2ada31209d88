// "Edit the title of a scene": a tool window that stays on top, with a template for
// the title and one for the subtitle, the titles they give the scene shown as they
// are typed, and the buttons "Empty", "Studio", "Abort", "All" and "Apply". It
// knows no scene: its owner gives the templates and expands them for the preview.
// Owned by the main window; UI thread only.
#pragma once

#include "scenes/scenetitles.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

// How the title editor was left.
enum class TTitleEditorResult { kAbort = 0, kApply = 1, kAll = 2 };

class TTitleEditor final : public QWidget {
public:
    explicit TTitleEditor(QWidget *parent = nullptr);

    // Shows the window with these templates; the result is Abort until a button says otherwise.
    void Open(const TSceneTitles &templates);
    TSceneTitles Templates() const;
    void SetTemplates(const TSceneTitles &templates);
    TTitleEditorResult Result() const { return result_; }
    QString PreviewText() const;

    // The titles that templates give the scene being edited.
    std::function<TSceneTitles(const TSceneTitles &templates)> Preview;
    // The window was closed, by a button or by its title bar, with its result.
    std::function<void(TTitleEditorResult result)> OnFinished;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowPreview();
    void Finish(TTitleEditorResult result);

    QLineEdit *edTitre_;
    QLineEdit *edSoustitre_;
    QLabel *labTitres_;
    TTitleEditorResult result_ = TTitleEditorResult::kAbort;
};
