// Showing and hiding the editor's modeless dialogs by name. Dialog models ask for
// other dialogs through this service; the Qt host shows the widget and calls the
// model's Activate, tests record the calls. A form is created on first use and
// afterwards only hidden and shown, so its state lives for the run.
#pragma once

namespace quobix {

enum class FormId {
    AddPolyForm,    // "Add object..."
    EditPosForm,    // "Specify the size"
    RotateMirror,   // "Rotate / Mirror..."
    Stretch,        // "Stretch / Compress..."
    ViewForm,       // "Set visibility..."
    DirectCr,       // Direct Creator
    LightForm,      // "Add / edit directional light source..."
    TexForm,        // "Set textures..."
    MatForm,        // "Set materials..."
    EditPolyForm,   // "Assign textures and materials to polygons..."
    SettingForm,    // "Settings..."
    Setting3DForm,  // "3D settings..."
    SaveAsBO,       // "Save as Bolto map..."
    RestoreBO,      // "Restore original Bolto map..."
};

struct Forms {
    // Shows the form (activating it runs its Activate).
    virtual void ShowForm(FormId id) = 0;
    virtual void HideForm(FormId id) = 0;
    virtual bool IsFormVisible(FormId id) const = 0;
    virtual ~Forms() = default;
};

}  // namespace quobix
