#pragma once

#include <glib-object.h>

namespace tarvik {

// The Secret Service with prompts of its own making: libsecret's prompt, when the service goes
// away while it shows, never ends (its own watch of the service fails to complete the call), and
// the call waits for good. Here libsecret still shows and answers the prompt, but the call ends
// by itself, as a dismissed prompt, once the service is gone or the call is cancelled;
// what libsecret then never finishes is left to it.
class SecretPromptService {
public:
    // The GType of the connection (a subclass of libsecret's SecretService) to open the Secret
    // Service with; registered on first use.
    static GType type();
    // Keyrings seen to go while their prompt showed, so far.
    static unsigned keyringsGoneSoFar();
};

} // namespace tarvik
