#pragma once

// The one composition of the running program: what the process installs before the delegate makes its
// first screen. The test programs install its presenters before their first test runs (tests/support's
// screen stage), so that a screen a test drives shows what the window would; a test that needs to see a
// call instead puts its own recorder over one of them.
class ZOPComposition {
  public:
    // Everything: the community's zone as the default for every time shown, the presenters below and every
    // subsystem's screens in the screen registry (a screen no subsystem registered opens as a stand-in
    // naming it).
    static void install();
    // What screens ask of the layers below them: the shell's pop-ups (share sheet, notice card), the cart's
    // prompts on the HUD and alerts, the login screen behind the sign-in gate and the launch offer, the
    // registration gift and the WeChat login sheet. The status-bar notice, the HUD, alerts and the pickers'
    // sheets draw themselves with the platform's views and need nothing installed. Installing again replaces
    // what was installed.
    static void installPresenters();
};
