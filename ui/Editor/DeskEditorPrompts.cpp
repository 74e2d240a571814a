/*
 * Converts the editor session's discard prompt to Qt strings for QML. A null object, or one that
 * is not a WorkoutEditorSession, gives the empty question, which asks nothing.
 */
#include "DeskEditorPrompts.h"

#include "editor/session/WorkoutEditorSession.h"

namespace tarvik {

namespace {

DeskDiscardQuestion question(const DeskDiscardPrompt& prompt)
{
    return {QString::fromStdString(prompt.title), QString::fromStdString(prompt.message),
            QString::fromStdString(prompt.keep)};
}

} // namespace

DeskDiscardQuestion DeskEditorPrompts::discardChanges(QObject* session) const
{
    const auto* editor = qobject_cast<WorkoutEditorSession*>(session);
    return editor ? question(editor->discardChanges()) : DeskDiscardQuestion();
}

} // namespace tarvik
