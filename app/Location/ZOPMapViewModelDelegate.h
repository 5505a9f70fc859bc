#pragma once

// What the map point picker's state asks of its screen.
class ZOPMapViewModelDelegate {
  public:
    virtual ~ZOPMapViewModelDelegate() = default;
    // The list of the current kind changed.
    virtual void shouldReloadTableView() = 0;
    // The city changed: its name goes on the city switch.
    virtual void shouldRefreshCity() = 0;
    // The city's centre is known: the map goes there (or to the device when the city is the located one).
    virtual void shouldMoveToCity() = 0;
};
