// Runs the whole program on a session until it ends or waits for keys the script
// does not hold.
#pragma once

#include "app/program.hpp"
#include "session.hpp"

namespace vorandexis::testing {

struct RunResult {
    bool ended = false;  // through end_program, rather than by running out of keys
    int status = -1;
};

inline RunResult run_session(Session& session) {
    try {
        run_program(session.console);
    } catch (const ProgramExit& exit) {
        return {true, exit.status};
    } catch (const ScriptExhausted&) {
    }
    return {};
}

}  // namespace vorandexis::testing
