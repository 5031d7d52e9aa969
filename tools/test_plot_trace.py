"""Tests of the trace plot: what it keeps of the trace (the steps, the days, the heater's
stretches, the band), the window, the ticks and units, the command's errors, Ctrl-C, a fault,
and the pictures themselves."""

import builtins
import io
import subprocess
import sys

import pytest

import plot_data
import plot_trace
import trace_reader
from conftest import DAY, DAY_PLAN, Pot, excerpt, same, simulate
from trace_phases import BOILING, HOLDING
from trace_reader import TraceError


def kept(reduction):
    """What a Reduction keeps, to compare."""
    return (reduction.count, reduction.last, reduction.raw, reduction.fault,
            [vars(day) for day in reduction.days])


def collect(lines, first=0.0, last=None, stopped=None, start=trace_reader.START, **options):
    """The Reduction of the trace, the same from every reader."""
    return same(lines, lambda reader: plot_data.collect(reader, first, last, stopped, **options),
                start, kept)


class TestReduction:
    def test_keeps_each_step_while_there_are_few(self):
        reduction = collect(DAY)
        assert len(reduction.raw) == len(DAY)
        assert reduction.raw[14] == (14 / 60, 0.25, 100.0, BOILING, True, 1)
        assert [point[3] for point in reduction.raw[15:18]] == [HOLDING] * 3

    @pytest.mark.parametrize("limit", [100, len(DAY) - 1])
    def test_past_its_limit_keeps_only_the_days(self, limit):
        reduction = collect(DAY, raw_limit=limit)
        assert reduction.raw is None
        assert [d.number for d in reduction.days] == [1, 2]
        assert len(collect(DAY, raw_limit=len(DAY)).raw) == len(DAY)
        assert len(collect(DAY, last=10 / 60, raw_limit=10).raw) == 10  # up to it, in a Block

    def test_the_days_are_the_summarys_from_each_boil(self):
        lines, start = excerpt(DAY, "03:00:00")
        reduction = collect(lines, start=start)
        first, second = reduction.days
        assert (first.number, first.whole, first.start / 3600) == (1, False, 0)
        assert (second.number, second.whole) == (2, True)
        assert second.start / 3600 == pytest.approx(2 + 1 / 60)  # 05:00:00, from 02:59:00

    def test_the_heaters_stretches_join_its_steps(self):
        runs = collect(DAY).heater_runs()
        assert runs[:2] == [(0.0, 0.25), (16 / 60, 17 / 60)]  # the boil, the hold's minute
        on_hours = sum(end - start for start, end in runs)
        assert on_hours * 3600 == pytest.approx(sum(s for s, on in DAY_PLAN if on))

    def test_the_heater_strip_is_each_columns_share(self):
        assert plot_data.shares([(0.0, 1.5), (3.25, 3.5)], 0.0, 4.0, 4) == [1.0, 0.5, 0.0, 0.25]
        # Equal pulses give equal shares, wherever they fall in their columns.
        pulses = [(i + 0.3, i + 0.5) for i in range(10)]
        assert set(round(s, 9) for s in plot_data.shares(pulses, 0.0, 10.0, 10)) == {0.2}
        assert plot_data.shares([(-1.0, 11.0)], 0.0, 10.0, 5) == [1.0] * 5

    def test_the_band_is_the_settled_keep_warm_range_of_the_trace(self):
        assert collect(DAY).band() == (68.5, 72.5)
        assert collect(DAY[:20]).band() is None

    def test_a_fault_is_marked_at_the_last_step(self):
        reduction = collect(DAY[:20] + ["\n", "fault: NMI\n"])
        assert reduction.fault == (20 / 60, (22, "fault: NMI"))


class TestWindow:
    def test_from_and_to_pick_the_steps_and_reading_stops_past_the_window(self):
        consumed = []

        def lines():
            consumed.append(0)
            for line in simulate([(60, True)] * 15 + [(60, False)] * 600):
                consumed[-1] += 1
                yield line

        reduction = collect(lines, first=1.0, last=2.0)
        assert [round(point[1] * 60) for point in reduction.raw] == list(range(60, 121))
        assert consumed == [122] * 2  # the line past the window, and the reader's one ahead

    def test_ctrl_c_stops_reading_and_keeps_what_was_read(self):
        def lines():
            yield from DAY[:10]
            raise KeyboardInterrupt

        told = []
        reduction = collect(lines, stopped=told.append)
        assert (reduction.count, told) == (10, [10] * 2)  # every line received, the held too

    def test_nothing_in_the_window_is_an_error(self):
        with pytest.raises(TraceError, match="no trace lines in the window"):
            collect(DAY, first=100.0)


class TestTicks:
    @pytest.mark.parametrize("first,last", [(0, 12), (0, 18), (6, 30), (0, 36), (0, 96)])
    def test_a_window_of_up_to_four_days_has_a_time_every_few_hours(self, first, last):
        positions, labels = plot_data.ticks(17, first, last)
        gaps = {b - a for a, b in zip([first] + positions, positions + [last])}
        assert max(gaps) <= (last - first) / 6 and len(labels) <= 13
        assert all(len(label) == 5 and label[2] == ":" for label in labels)

    def test_a_day_is_marked_every_two_hours_of_the_clock(self):
        positions, labels = plot_data.ticks(17, 0, 24)
        assert labels[:4] == ["18:00", "20:00", "22:00", "00:00"]
        assert positions[:2] == [1, 3]

    def test_a_short_window_is_marked_in_minutes(self):
        positions, labels = plot_data.ticks(17, 6.75, 7.25)
        assert labels == ["23:45", "23:50", "23:55", "00:00", "00:05", "00:10", "00:15"]
        assert positions[3] == pytest.approx(7.0)

    @pytest.mark.parametrize("days,length", [(5, 24), (30, 24), (365, 24), (730, 24),
                                             (1300, plot_data.YEAR_HOURS),
                                             (3653, plot_data.YEAR_HOURS),
                                             (36525, plot_data.YEAR_HOURS)])
    def test_longer_windows_are_marked_in_whole_days_then_years(self, days, length):
        positions, labels = plot_data.ticks(17, 0, 24 * days)
        assert 4 <= len(labels) <= 15
        assert [int(label) * length for label in labels] == pytest.approx(positions)
        assert plot_data.units(0, 24 * days) == ("days" if length == 24 else "years")

    @pytest.mark.parametrize("hours,text", [(0.5, "30 min"), (1, "60 min"), (36, "36 h"),
                                            (33.6, "33.6 h"), (168, "7 days"),
                                            (10680, "445 days"), (100, "4 days 4 h"),
                                            (87660, "10.0 years")])
    def test_lengths_are_in_plain_units(self, hours, text):
        assert plot_data.hours_text(hours) == text


class TestCommand:
    @pytest.mark.parametrize("name,magic", [("out.png", b"\x89PNG"), ("out.svg", b"<?xml")])
    def test_writes_the_picture_the_extension_names(self, tmp_path, name, magic):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        output = tmp_path / name
        assert plot_trace.main([str(trace), "-o", str(output)]) == 0
        assert output.read_bytes().startswith(magic)

    def test_a_picture_shows_the_heater_the_days_and_the_settings(self, tmp_path):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        output = tmp_path / "out.svg"
        assert plot_trace.main([str(trace), "-o", str(output)]) == 0
        picture = output.read_text()
        for text in ("heater", "day 1", "day 2", "keep-warm setting, 65 °C",
                     "keep-warm band in the trace, 68.5–72.5 °C",
                     "night window, 00:00–05:00",
                     "the first 12 h after the start at 17:00:00"):
            assert f"<!-- {text}" in picture or text in picture, text

    def test_a_long_window_is_drawn_day_by_day(self, tmp_path, monkeypatch):
        monkeypatch.setattr(plot_trace, "STEP_BY_STEP_HOURS", 6)
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        output = tmp_path / "out.svg"
        assert plot_trace.main([str(trace), "-o", str(output), "--watts", "1000"]) == 0
        picture = output.read_text()
        for text in ("day by day", "settled keep-warm range", "each night's end", "duty (%)",
                     "switch-ons", "in all", "at 100 °C", "kWh a day"):
            assert text in picture, text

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

    def test_ctrl_c_draws_what_was_read_and_ends_with_130(self, tmp_path, monkeypatch, capsys):
        class Interrupted:
            def read1(self, _):
                if not lines:
                    raise KeyboardInterrupt
                return lines.pop(0)

        class Stdin:
            buffer = Interrupted()

        lines = [line.encode() for line in DAY[:20]]
        monkeypatch.setattr(sys, "stdin", Stdin())
        output = tmp_path / "out.png"
        assert plot_trace.main(["-o", str(output), "--to", "100"]) == 130
        assert capsys.readouterr().err == "plot_trace: interrupted: drawing the 20 lines read\n"
        assert output.exists()

    def test_a_fault_is_drawn_up_to_and_ends_with_1(self, tmp_path, capsys):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY[:30] + ["\n", "fault: watchdog\n"]))
        output = tmp_path / "out.svg"
        assert plot_trace.main([str(trace), "-o", str(output)]) == 1
        assert capsys.readouterr().err == (
            "plot_trace: line 32: the board stopped: 'fault: watchdog'\n")
        assert "fault: watchdog" in output.read_text()

    def test_an_incomplete_last_line_is_left_out_with_a_warning(self, tmp_path, capsys):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY) + "05:02:00 = 3")
        assert plot_trace.main([str(trace), "-o", str(tmp_path / "out.png")]) == 0
        assert capsys.readouterr().err == (
            f"plot_trace: warning: line {len(DAY) + 1} has no line end and is left out: "
            "'05:02:00 = 3'\n")

    @pytest.mark.parametrize("options,message", [
        (["--hours", "0"], "the window is empty: it ends at 0 h, not after 0 h"),
        (["--from", "3", "--to", "2"], "the window is empty: it ends at 2 h, not after 3 h"),
        (["--hours", "36", "--to", "10"], "--to and --hours say the same: give one of them"),
        (["--hours", "nan"], "not a number of hours, 0 or more: 'nan'"),
        (["--to", "inf"], "not a number of hours, 0 or more: 'inf'"),
        (["--from", "-5"], "not a number of hours, 0 or more: '-5'"),
        (["-o", "out.jpg"], "the output must end in .png or .svg"),
        (["-o", ".svg"], "the output needs a name before its extension")])
    def test_a_window_or_a_name_that_cannot_be_is_a_usage_error(self, tmp_path, capsys,
                                                                options, message):
        trace = tmp_path / "trace.txt"
        trace.write_text("".join(DAY))
        with pytest.raises(SystemExit) as stop:
            plot_trace.main([str(trace), "-o", str(tmp_path / "out.png"), *options])
        assert stop.value.code == 2
        error = capsys.readouterr().err
        assert error.startswith("usage: ") and error.endswith(f"{message}\n"), error
        assert not (tmp_path / "out.png").exists()

    def test_a_missing_file_is_an_error(self, tmp_path, capsys):
        missing = tmp_path / "missing.txt"
        assert plot_trace.main([str(missing), "-o", str(tmp_path / "out.png")]) == 1
        assert capsys.readouterr().err == f"plot_trace: {missing}: No such file or directory\n"

    @pytest.mark.parametrize("name,message", [("no/such/out.png", "no such folder")])
    def test_an_output_that_cannot_be_written_fails_before_reading(self, tmp_path, capsys,
                                                                   monkeypatch, name, message):
        monkeypatch.setattr(sys, "stdin", None)  # any reading would fail otherwise
        assert plot_trace.main(["-o", str(tmp_path / name)]) == 1
        error = capsys.readouterr().err
        assert error.startswith("plot_trace: ") and message in error and error.count("\n") == 1
        assert not (tmp_path / ".svg.png").exists()

    def test_a_usage_error_is_argparses_with_status_2(self, capsys):
        with pytest.raises(SystemExit) as stop:
            plot_trace.main(["--start", "5 am", "-o", "out.png"])
        assert stop.value.code == 2
        assert capsys.readouterr().err.startswith("usage: ")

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
        assert capsys.readouterr().err == (
            f"plot_trace: matplotlib is missing from {sys.executable}: install Debian's "
            "python3-matplotlib (apt-get install python3-matplotlib)\n")


THREE_DAYS = Pot().lines(hours=60)  # from 17:00:00 on day 1 to 05:00:00 on day 4, and on


COLLECTED = {}  # the Reduction of each trace and window that the pictures below draw


def drawn(lines, first=0.0, last=None, watts=None, monkeypatch=None, tmp_path=None):
    """The figure that the plot draws of the trace, kept open to look at. Drawing changes
    nothing in a Reduction, so each is read once, by every reader."""
    import matplotlib.pyplot
    key = (len(lines), lines[-1], first, last)
    if key not in COLLECTED:
        COLLECTED[key] = collect(lines, first, last)
    reduction = COLLECTED[key]
    figures = []
    monkeypatch.setattr(matplotlib.pyplot, "close", figures.append)
    plot_trace.draw(reduction, str(tmp_path / "out.png"), watts=watts)
    return figures[0]


def legends(figure):
    return [text.get_text() for axes in figure.axes if axes.get_legend() is not None
            for text in axes.get_legend().get_texts()]


class TestPictures:
    def test_an_hour_scales_to_its_own_readings(self, monkeypatch, tmp_path):
        figure = drawn(THREE_DAYS, 30, 31, monkeypatch=monkeypatch, tmp_path=tmp_path)
        low, high = figure.axes[0].get_ylim()
        assert 67 < low < 68.5 and 72.5 < high < 74
        assert not any(name.startswith(("the room", "the boil,")) for name in legends(figure))

    @pytest.mark.parametrize("day_by_day", [False, True])
    def test_the_band_that_the_controller_holds_is_drawn_beside_the_traces(
            self, day_by_day, monkeypatch, tmp_path):
        if day_by_day:
            monkeypatch.setattr(plot_trace, "STEP_BY_STEP_HOURS", 6)
        names = legends(drawn(THREE_DAYS, monkeypatch=monkeypatch, tmp_path=tmp_path))
        assert "the band that the controller holds, 68.5–72.5 °C" in names
        assert "keep-warm band in the trace, 68.5–72.5 °C" in names

    def test_each_days_boil_and_hold_are_written_beside_its_number(self, monkeypatch, tmp_path):
        figure = drawn(THREE_DAYS, 0, 36, monkeypatch=monkeypatch, tmp_path=tmp_path)
        labels = [text.get_text() for text in figure.axes[0].texts]
        assert labels == ["day 1: boil 15 min, hold 3 min", "day 2: boil 15 min, hold 3 min"]

    @pytest.mark.parametrize("day_by_day", [False, True])
    def test_the_energy_is_drawn_wherever_watts_is_given(self, day_by_day, monkeypatch,
                                                         tmp_path):
        if day_by_day:
            monkeypatch.setattr(plot_trace, "STEP_BY_STEP_HOURS", 6)
        with_watts = drawn(THREE_DAYS, 0, 24, 1000, monkeypatch, tmp_path)
        without = drawn(THREE_DAYS, 0, 24, None, monkeypatch, tmp_path)
        # A day's energy: the heater's seconds from 17:00:00 to 17:00:00 at 1 kW.
        day = collect(THREE_DAYS, 0, 24).heater_runs()
        kwh = sum(end - begin for begin, end in day)
        if day_by_day:
            assert "energy\n(kWh a day)" in [axes.get_ylabel() for axes in with_watts.axes]
            assert any(name.startswith("energy at 1000 W; ") for name in legends(with_watts))
        else:
            assert f"energy since the window's start,\nat 1000 W: {kwh:.3g} kWh" in legends(
                with_watts)
        assert not any("kWh" in axes.get_ylabel() for axes in without.axes)

    def test_day_by_day_each_figure_has_the_programs_own_level_and_an_incomplete_day_hatched(
            self, monkeypatch, tmp_path):
        monkeypatch.setattr(plot_trace, "STEP_BY_STEP_HOURS", 6)
        ends_in_a_day = Pot().lines(hours=62)  # two hours into the fourth day
        figure = drawn(ends_in_a_day, monkeypatch=monkeypatch, tmp_path=tmp_path)
        for axes in figure.axes[2:5]:  # hours on, switch-ons, the boil
            names = [text.get_text() for text in axes.get_legend().get_texts()]
            assert "the program's own on such a day" in names, axes.get_ylabel()
            assert "an incomplete day, hatched" in names or axes is figure.axes[3]

    def test_a_panel_with_two_axes_names_both_in_its_legend(self, monkeypatch, tmp_path):
        monkeypatch.setattr(plot_trace, "STEP_BY_STEP_HOURS", 6)
        figure = drawn(THREE_DAYS, monkeypatch=monkeypatch, tmp_path=tmp_path)
        relay = next(axes for axes in figure.axes if axes.get_ylabel().startswith("switch-ons"))
        names = [text.get_text() for text in relay.get_legend().get_texts()]
        assert "switch-ons a day" in names and any(name.startswith("in all, right: ")
                                                   for name in names)
