#pragma once

#include "ride/page/RidePageEditor.h"
#include "ride/page/RidePagePresetStore.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tarvik {

// The preset state of one open ride page: the tabs, the shown preset, the editor while the page
// is customised, the inspected widget and the rides whose FTP suggestion was answered. Every
// change that the rider makes is stored through the preset store at once. Main thread only.
class RidePageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editorChanged)
    Q_PROPERTY(bool customizes READ customizes NOTIFY customizesChanged)

public:
    // Without a store nothing is persisted. A stored record that cannot be read is logged and
    // the default used.
    RidePageModel(std::shared_ptr<KeyValueStore> store, bool hasPlan, bool customizes, QObject* parent = nullptr);

    const RidePagePresetStore::Saved& saved() const { return record; }
    const std::optional<RidePageEditor>& editor() const { return editing; }
    const std::optional<std::string>& inspected() const { return inspection; }
    bool hasPlan() const { return plan; }
    bool customizes() const { return customising; }
    bool isEditing() const { return editing.has_value(); }

    void setSaved(RidePagePresetStore::Saved saved);
    void setEditor(std::optional<RidePageEditor> editor);
    // Applies an edit to the editor in place and notifies when it changed anything.
    template<class Edit>
    void edit(Edit&& change)
    {
        if (!editing)
            return;
        RidePageEditor before = *editing;
        change(*editing);
        if (!(before == *editing))
            emit editorChanged();
    }
    void setInspected(std::optional<std::string> id);
    void setCustomizes(bool value);

    std::vector<RidePagePreset> presets() const;
    RidePagePreset selected() const;
    std::optional<std::string> editorEyebrow() const;

    void select(const std::string& id);
    bool isChanged(const std::string& id) const;
    void removeTab(const std::string& id);
    void deletePreset(const std::string& id);
    void resetToShipped(const std::string& id);
    void done();
    void dismissFTP(const std::string& rideID);

signals:
    void savedChanged();
    void editorChanged();
    void inspectedChanged();
    void customizesChanged();

private:
    std::optional<RidePagePresetStore> store;
    RidePagePresetStore::Saved record;
    std::optional<RidePageEditor> editing;
    std::optional<std::string> inspection;
    bool plan = false;
    bool customising = false;

    void forget(const std::string& id);
    void persist();
    void changed();
};

} // namespace tarvik
