program NestedVar;
{ Nested routines that reach the outer routine's var parameters, local
  arrays, records and strings, including from two levels down, and a
  nested procedure given the outer routine's locals as var arguments. }
type
  Stats = record
    count, total: Integer;
  end;

procedure Process(var result: Integer; var log: String; n: Integer);
var
  data: array[1..10] of Integer;
  st: Stats;
  i: Integer;

  procedure Note(const s: String);
  begin
    log := log + s;
  end;

  procedure Record1(v: Integer);

    procedure Deeper;
    begin
      st.total := st.total + v;
      if v mod 2 = 0 then Note('e') else Note('o');
      result := result + 1;
    end;

  begin
    st.count := st.count + 1;
    data[st.count] := v;
    Deeper;
  end;

  function SumRange(lo, hi: Integer): Integer;
  var
    k, s: Integer;
  begin
    s := 0;
    for k := lo to hi do
      s := s + data[k];
    SumRange := s;
  end;

  procedure Bump(var x: Integer);
  begin
    x := x * 2;
    Note('*');
  end;

begin
  st.count := 0;
  st.total := 0;
  for i := 1 to n do
    Record1(i * 3);
  Bump(st.total);
  Bump(data[1]);
  writeln('count ', st.count, ' total ', st.total, ' first ', data[1], ' range ', SumRange(2, n));
end;

var
  r: Integer;
  s: String;
begin
  r := 100;
  s := '>';
  Process(r, s, 5);
  writeln('result ', r, ' log ', s);
  Process(r, s, 3);
  writeln('result ', r, ' log ', s);
end.
