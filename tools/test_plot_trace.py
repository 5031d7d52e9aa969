"""Tests of the trace plot tool: the picture kept in constant memory, the window, the ticks,
errors, Ctrl-C and the pictures themselves."""

import builtins
import io
import subprocess
import sys

import pytest

import plot_trace
import trace_reader
from conftest import DAY, minutes
from plot_trace import Picture
from trace_reader import BOILING, HOLDING, NIGHT, TraceError


def collect(lines, first=0.0, last=None, stopped=None):
    return plot_trace.collect(trace_reader.read(lines), first, last, stopped)


class SmallPicture(Picture):
    RAW_LIMIT = 3
    BINS = 4


class TestPicture:
    def test_keeps_each_point_while_there_are_few(self):
        picture = collect(DAY)
        assert len(picture.raw) == len(DAY)
        assert picture.raw[14] == (0.25, 100.0, BOILING)
        assert [phase for _, _, phase in picture.raw[15:18]] == [HOLDING] * 3

    def test_past_its_limit_keeps_only_bins(self):
        picture = SmallPicture(0.0)
        for minute in range(1, 5):
            picture.add(minute / 60, float(minute), BOILING)
        assert picture.raw is None
        assert picture.count == 4

    def test_merges_neighbouring_bins_when_the_range_outgrows_them(self):
        picture = SmallPicture(0.0)
        for minute, temperature in [(0, 30), (1, 35), (2, 40), (3, 99), (7, 25)]:
            picture.add(minute / 60, float(temperature), NIGHT if minute == 7 else BOILING)
        # Four bins of a minute held minutes 0 to 3; minute 7 needs bins of two minutes each.
        assert picture.width == pytest.approx(2 / 60)
        assert [(round(h * 60, 6), low, high) for h, low, high in picture.binned(BOILING)] == [
            (1.0, 30.0, 35.0), (3.0, 40.0, 99.0)]
        assert [(round(h * 60, 6), low, high) for h, low, high in picture.binned(NIGHT)] == [
            (7.0, 25.0, 25.0)]
        assert all(len(bins) == SmallPicture.BINS for bins in picture.bins.values())


class TestWindow:
    def test_from_and_to_pick_the_lines_and_reading_stops_past_the_window(self):
        consumed = []

        def lines():
            for line in minutes(17, 0, 600, 30, 0):
                consumed.append(line)
                yield line

        picture = collect(lines(), first=1.0, last=2.0)
        assert [round(h * 60) for h, _, _ in picture.raw] == list(range(60, 121))
        assert len(consumed) == 121  # the first line past the window ends the reading

    def test_ctrl_c_stops_reading_and_keeps_what_was_read(self):
        def lines():
            yield from DAY[:10]
            raise KeyboardInterrupt

        told = []
        picture = collect(lines(), stopped=told.append)
        assert (picture.count, told) == (10, [10])

    def test_nothing_in_the_window_is_an_error(self):
        with pytest.raises(TraceError, match="no trace lines in the window"):
            collect(DAY, first=100.0)

    def test_an_empty_trace_is_an_error(self):
        with pytest.raises(TraceError, match="empty trace"):
            collect([])


class TestTicks:
    def test_a_day_and_a_half_marks_the_evening_the_midnights_and_the_mornings(self):
        positions, labels = plot_trace.ticks(17, 0, 36)
        assert positions == [0, 7, 12, 24, 31, 36]
        assert labels == ["17:00", "00:00\nday 1", "05:00", "17:00", "00:00\nday 2", "05:00"]

    def test_a_short_window_is_marked_in_minutes(self):
        positions, labels = plot_trace.ticks(17, 6.75, 7.25)
        assert labels == ["23:45", "23:50", "23:55", "00:00\nday 1", "00:05", "00:10", "00:15"]
        assert positions[3] == pytest.approx(7.0)

    def test_weeks_mark_only_a_dozen_midnights(self):
        positions, labels = plot_trace.ticks(17, 0, 24 * 60)
        assert len(labels) <= 13 and all(label.startswith("00:00\nday ") for label in labels)


class TestCommand:
    @pytest.mark.parametrize("name,magic", [("out.png", b"\x89PNG"), ("out.svg", b"<?xml")])
    def test_writes_the_picture_the_extension_names(self, tmp_path, name, magic):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        output = tmp_path / name
        assert plot_trace.main([str(trace), "-o", str(output)]) == 0
        assert output.read_bytes().startswith(magic)

    def test_a_long_trace_is_drawn_in_bins(self, tmp_path, monkeypatch):
        monkeypatch.setattr(Picture, "RAW_LIMIT", 100)
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.png")]) == 0

    def test_reads_standard_input(self, tmp_path, monkeypatch):
        monkeypatch.setattr(sys, "stdin", io.TextIOWrapper(io.BytesIO("".join(DAY).encode())))
        output = tmp_path / "out.png"
        assert plot_trace.main(["-o", str(output)]) == 0
        assert output.exists()

    def test_from_a_pipe_without_a_bound_it_says_how_it_ends(self, tmp_path):
        tool = subprocess.run(
            [sys.executable, plot_trace.__file__, "-o", str(tmp_path / "out.png")],
            input="".join(DAY), capture_output=True, text=True, check=False)
        assert (tool.returncode, tool.stderr) == (
            0, "plot_trace: reading standard input until it ends, or until Ctrl-C\n")

    def test_ctrl_c_draws_what_was_read(self, tmp_path, monkeypatch, capsys):
        class Interrupted:
            buffer = None

            def __iter__(self):
                yield from (line.encode() for line in DAY[:20])
                raise KeyboardInterrupt

        stdin = Interrupted()
        stdin.buffer = stdin
        stdin.fileno = lambda: 0
        monkeypatch.setattr(sys, "stdin", stdin)
        output = tmp_path / "out.png"
        assert plot_trace.main(["-o", str(output), "--to", "100"]) == 0
        assert capsys.readouterr().err == "plot_trace: interrupted: drawing the 20 lines read\n"
        assert output.exists()

    def test_an_incomplete_last_line_is_left_out_with_a_warning(self, tmp_path, capsys):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY) + "05:02:00 = 3")
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.png")]) == 0
        assert capsys.readouterr().err == (
            f"plot_trace: warning: line {len(DAY) + 1} has no line end and is left out: "
            "'05:02:00 = 3'\n")

    @pytest.mark.parametrize(
        "content,options,message",
        [("17:01:00 = 30\nbroken\n", [], "line 2: malformed trace line: 'broken'"),
         ("", [], "empty trace: no lines to draw"),
         ("".join(DAY), ["--hours", "0"], "the window is empty: it ends at 0 h, not after 0 h"),
         ("".join(DAY), ["--from", "3", "--to", "2"],
          "the window is empty: it ends at 2 h, not after 3 h")],
    )
    def test_bad_input_is_one_line_and_status_1(self, tmp_path, capsys, content, options,
                                                 message):
        trace = tmp_path / "trace.txt"
        trace.write_text(content)
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.png"), *options]) == 1
        assert capsys.readouterr().err == f"plot_trace: {message}\n"
        assert not (tmp_path / "out.png").exists()

    def test_a_missing_file_is_an_error(self, tmp_path, capsys):
        missing = tmp_path / "missing.txt"
        assert plot_trace.main([str(missing), "-o", str(tmp_path / "out.png")]) == 1
        assert capsys.readouterr().err == f"plot_trace: {missing}: No such file or directory\n"

    @pytest.mark.parametrize("name,message", [("out.jpg", "the output must end in .png or .svg"),
                                              ("no/such/out.png", "no such folder")])
    def test_an_output_that_cannot_be_written_fails_before_reading(self, tmp_path, capsys,
                                                                   monkeypatch, name, message):
        monkeypatch.setattr(sys, "stdin", None)  # any reading would fail otherwise
        assert plot_trace.main(["-o", str(tmp_path / name)]) == 1
        error = capsys.readouterr().err
        assert error.startswith("plot_trace: ") and message in error and error.count("\n") == 1

    def test_a_failed_write_is_one_line_and_leaves_no_file(self, tmp_path, capsys, monkeypatch):
        import matplotlib.figure

        def full(figure, path, *args, **kwargs):
            with open(path, "wb") as partial:
                partial.write(b"\x89PNG")
            raise OSError(28, "No space left on device")

        monkeypatch.setattr(matplotlib.figure.Figure, "savefig", full)
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        output = tmp_path / "out.png"
        assert plot_trace.main([str(trace), "-o", str(output)]) == 1
        assert capsys.readouterr().err == f"plot_trace: {output}: No space left on device\n"
        assert not output.exists()

    def test_missing_matplotlib_names_the_package(self, tmp_path, capsys, monkeypatch):
        real_import = builtins.__import__

        def no_matplotlib(name, *args, **kwargs):
            if name.startswith("matplotlib"):
                raise ImportError(name)
            return real_import(name, *args, **kwargs)

        monkeypatch.setattr(builtins, "__import__", no_matplotlib)
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.png")]) == 1
        assert "python3-matplotlib" in capsys.readouterr().err
