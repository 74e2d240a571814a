#include "editor/EditableBlockKind.h"

namespace tarvik {

std::string_view toString(EditableBlockKind kind)
{
    switch (kind) {
    case EditableBlockKind::steady: return "steady";
    case EditableBlockKind::ramp: return "ramp";
    case EditableBlockKind::interval: return "interval";
    case EditableBlockKind::freeRide: return "freeRide";
    }
    return "steady";
}

std::optional<EditableBlockKind> parseEditableBlockKind(std::string_view text)
{
    for (const EditableBlockKind kind : allEditableBlockKinds)
        if (toString(kind) == text)
            return kind;
    return std::nullopt;
}

} // namespace tarvik
