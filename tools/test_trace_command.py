"""Tests of what both tools do alike as commands: the progress line, and the name that begins
their messages where they are installed."""

import io
import os
import shutil
import subprocess

import pytest

import trace_command


class TestProgress:
    class Terminal(io.StringIO):
        def isatty(self):
            return True

    def test_shows_on_a_terminal_after_a_few_seconds_then_clears(self, monkeypatch):
        clock = [0.0]
        monkeypatch.setattr(trace_command.time, "monotonic", lambda: clock[0])
        stream = self.Terminal()
        progress = trace_command.Progress("tool", stream)
        progress(65536)
        assert stream.getvalue() == ""
        clock[0] = 4.0
        progress(131072)
        assert stream.getvalue() == "\rtool: 131,072 lines read"
        progress.clear()
        assert stream.getvalue().endswith("\r\033[K")

    def test_is_silent_where_standard_error_is_no_terminal(self, monkeypatch):
        monkeypatch.setattr(trace_command.time, "monotonic", lambda: 100.0)
        stream = io.StringIO()
        progress = trace_command.Progress("tool", stream)
        progress(65536)
        progress.clear()
        assert stream.getvalue() == ""


@pytest.mark.parametrize("command", ["pot-trace-summary", "pot-trace-plot"])
def test_an_installed_command_begins_its_messages_with_its_own_name(command, tmp_path):
    # The layout that `cmake --install` makes: the command in bin/, the modules in share/pot/.
    tools = os.path.dirname(os.path.abspath(__file__))
    (tmp_path / "bin").mkdir()
    (tmp_path / "share" / "pot").mkdir(parents=True)
    shutil.copy(os.path.join(tools, "commands", command), tmp_path / "bin")
    for module in os.listdir(tools):
        if module.endswith(".py") and not module.startswith(("test_", "conftest")):
            os.symlink(os.path.join(tools, module), tmp_path / "share" / "pot" / module)
    options = ["-o", str(tmp_path / "out.png")] if command == "pot-trace-plot" else []
    done = subprocess.run([str(tmp_path / "bin" / command), str(tmp_path / "missing.txt"),
                           *options], capture_output=True, text=True, check=False, cwd="/")
    assert (done.returncode, done.stderr) == (
        1, f"{command}: {tmp_path / 'missing.txt'}: No such file or directory\n")
