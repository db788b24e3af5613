#pragma once

// The window's thread: the one that made the application object, and the only one that may
// touch controls, forms, their window handles, timers and the event loop. Other threads
// reach it only by posting (PostMessage, Application->PostCall) and by the window system's
// CallSoon, which are made for that. A call that only the window's thread may make says so
// in its header ("Window thread only") and checks it with CheckWindowThread.

// True on the window's thread (and on any thread before the application object exists).
bool OnWindowThread();

// In debug builds, ends the program with a message naming `call` when it is made from
// another thread than the window's; in release builds it does nothing.
void CheckWindowThread(const char* call);

// The calling thread becomes the window's (the application object's construction).
void BindWindowThread();
