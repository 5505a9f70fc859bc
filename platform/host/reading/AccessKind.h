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
    Adjustable,  // a value set a step up or down (a rating): read as a spin button
    Link,
    Heading,
    Image,
    Cell,
    Item,  // a goods tile or a card a tap of its own answers: pressed as one button, named by its texts, it
           // holds the controls it offers (an add button), read after it each on its own
    List,
    ScrollView,
    NavigationBar,
    TabBar,
    Tab,
    Tabs,  // a strip of tabs laid in a screen (a segmented switch), its segments its tabs
    Alert,
    Sheet,     // an action sheet, or a pop-up read as a dialog
    Hud,       // a notice: the HUD, a banner over the status bar
    Embedded,  // what the view shows by other means (a web page): the objects inside are that content's own
    Form,      // the content of a screen that opened as a form (FormScreens), named by its title
};

}  // namespace host
