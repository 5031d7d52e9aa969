"""Tests of the trace plot tool: parsing, elapsed time, phases, errors and the pictures."""

import builtins
import io
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))
import plot_trace  # noqa: E402
from plot_trace import BOILING, HOLDING, KEEPING_WARM, NIGHT, TraceError  # noqa: E402


def minutes(start_hour, start_minute, count, first, rise):
    """Trace lines one minute apart from start + 1 minute, temperature rising by `rise`."""
    lines = []
    for i in range(count):
        total = (start_hour * 60 + start_minute + i + 1) % (24 * 60)
        lines.append(f"{total // 60:02d}:{total % 60:02d}:00 = {first + rise * i:g}\n")
    return lines


# A short day in the program's shape: 15 minutes of boiling from 17:00, three minutes at
# the boil, cooling, then from 23:58 into the night window, and boiling again after 05:00.
DAY = (
    minutes(17, 0, 15, 30, 5)  # 17:01 .. 17:15 = 100
    + ["17:16:00 = 99.5\n", "17:17:00 = 100\n", "17:18:00 = 99.5\n"]
    + ["17:19:00 = 99\n", "18:20:42 = 72\n", "18:21:00 = 71.85\n"]
    + minutes(23, 57, 8, 70, -0.5)  # 23:58 .. 00:05
    + ["05:00:00 = 25\n", "05:01:00 = 30\n"]
)


class TestParse:
    def test_reads_time_and_temperature(self):
        samples = plot_trace.parse(["17:01:00 = 30\n", "18:21:00 = 71.85\n"])
        assert [(s.second_of_day, s.temperature) for s in samples] == [
            (17 * 3600 + 60, 30.0),
            (18 * 3600 + 21 * 60, 71.85),
        ]

    def test_elapsed_hours_count_from_the_start_and_wrap_at_midnight(self):
        samples = plot_trace.parse(["17:01:00 = 30", "23:59:00 = 70", "00:01:00 = 69", "05:00:00 = 25"])
        assert [round(s.hours, 6) for s in samples] == [
            round(1 / 60, 6), round(6 + 59 / 60, 6), round(7 + 1 / 60, 6), 12.0,
        ]

    def test_start_can_be_set(self):
        samples = plot_trace.parse(["00:00:30 = 25"], start="23:59:30")
        assert samples[0].hours == pytest.approx(1 / 60)

    def test_hours_stops_reading(self):
        consumed = []

        def lines():
            for line in minutes(17, 0, 1000, 30, 0):
                consumed.append(line)
                yield line

        samples = plot_trace.parse(lines(), hours=1)
        assert len(samples) == 60
        assert len(consumed) == 61  # the first line past the hour ends the reading

    def test_bytes_are_read_as_text(self):
        assert plot_trace.parse([b"17:01:00 = 30\n"])[0].temperature == 30.0

    @pytest.mark.parametrize(
        "bad",
        ["17:01:00 = ", "17:01:00=30", "24:00:00 = 30", "17:60:00 = 30", "7:01:00 = 30",
         "17:01:00 = thirty", "", "17:01:00 = 30 extra", "\xff\xfe"],
    )
    def test_a_malformed_line_names_its_number_and_text(self, bad):
        with pytest.raises(TraceError) as error:
            plot_trace.parse(["17:01:00 = 30\n", bad + "\n"])
        assert str(error.value) == f"line 2: malformed trace line: {bad!r}"

    def test_an_empty_trace_is_an_error(self):
        with pytest.raises(TraceError, match="empty trace"):
            plot_trace.parse([])

    def test_a_bad_start_is_an_error(self):
        with pytest.raises(TraceError, match="not a time of day"):
            plot_trace.parse(["17:01:00 = 30"], start="25:00:00")


class TestPhases:
    def test_the_day_in_order(self):
        samples = plot_trace.parse(DAY)
        labels = plot_trace.phases(samples)
        assert labels == (
            [BOILING] * 15  # up to 17:15 = 100
            + [HOLDING] * 3  # the three minutes after it
            + [KEEPING_WARM] * 5  # 17:19 .. 23:59
            + [NIGHT] * 7  # 00:00 .. 05:00
            + [BOILING]  # 05:01
        )

    def test_night_windows_in_elapsed_hours(self):
        samples = plot_trace.parse(minutes(17, 0, 36 * 60, 25, 0))
        assert plot_trace.night_windows(samples) == [(7.0, 12.0), (31.0, 36.0)]

    def test_runs_join_without_gaps(self):
        samples = plot_trace.parse(DAY)
        stretches = plot_trace.runs(samples, plot_trace.phases(samples))
        assert [phase for phase, _ in stretches] == [BOILING, HOLDING, KEEPING_WARM, NIGHT, BOILING]
        for (_, before), (_, after) in zip(stretches, stretches[1:]):
            assert after[0] == before[-1]


class TestCommand:
    @pytest.mark.parametrize("name,magic", [("out.png", b"\x89PNG"), ("out.svg", b"<?xml")])
    def test_writes_the_picture_the_extension_names(self, tmp_path, name, magic):
        pytest.importorskip("matplotlib")
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        output = tmp_path / name
        assert plot_trace.main([str(trace), "-o", str(output)]) == 0
        assert output.read_bytes().startswith(magic)

    def test_reads_standard_input(self, tmp_path, monkeypatch):
        pytest.importorskip("matplotlib")
        monkeypatch.setattr(sys, "stdin", io.TextIOWrapper(io.BytesIO("".join(DAY).encode())))
        output = tmp_path / "out.png"
        assert plot_trace.main(["-o", str(output)]) == 0
        assert output.exists()

    @pytest.mark.parametrize(
        "content,message",
        [("17:01:00 = 30\nbroken\n", "plot_trace: line 2: malformed trace line: 'broken'\n"),
         ("", "plot_trace: empty trace: no lines to draw\n")],
    )
    def test_bad_traces_end_with_status_1(self, tmp_path, capsys, content, message):
        trace = tmp_path / "trace.txt"
        trace.write_text(content)
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.png")]) == 1
        assert capsys.readouterr().err == message
        assert not (tmp_path / "out.png").exists()

    def test_a_missing_file_is_an_error(self, tmp_path, capsys):
        missing = tmp_path / "missing.txt"
        assert plot_trace.main([str(missing), "-o", str(tmp_path / "out.png")]) == 1
        assert capsys.readouterr().err == f"plot_trace: {missing}: No such file or directory\n"

    def test_an_unknown_extension_is_an_error(self, tmp_path, capsys):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.jpg")]) == 1
        assert "must end in .png or .svg" in capsys.readouterr().err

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
