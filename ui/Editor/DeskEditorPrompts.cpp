#include "DeskEditorPrompts.h"

#include "editor/session/WorkoutEditorSession.h"

namespace tarvik {

namespace {

QVariantMap map(const DeskDiscardPrompt& prompt)
{
    return {{"title", QString::fromStdString(prompt.title)},
            {"message", QString::fromStdString(prompt.message)},
            {"keep", QString::fromStdString(prompt.keep)}};
}

} // namespace

QVariantMap DeskEditorPrompts::discardChanges(QObject* session) const
{
    const auto* editor = qobject_cast<WorkoutEditorSession*>(session);
    return editor ? map(editor->discardChanges()) : QVariantMap();
}

} // namespace tarvik
