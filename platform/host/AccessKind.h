#pragma once

namespace host {

// What a view is to a screen reader. `None` views are not objects of their own: what they hold is read as
// part of the nearest object around them.
enum class AccessKind {
    None,
    Label,
    Button,
    TextField,
    TextArea,
    Switch,
    CheckBox,
    RadioButton,
    Link,
    Heading,
    Image,
    Cell,
    List,
    ScrollView,
    NavigationBar,
    TabBar,
    Tab,
    Alert,
    Sheet,     // an action sheet, or a pop-up read as a dialog
    Hud,       // a notice: the HUD, a banner over the status bar
    Embedded,  // what the view shows by other means (a web page): the objects inside are that content's own
};

}  // namespace host
