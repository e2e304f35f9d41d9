// The timer window is exercised through the list window in TestItemViewDisplay.cpp.
