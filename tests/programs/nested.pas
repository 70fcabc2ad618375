program Nested;
{ Nested procedures and functions that read and change the locals and
  parameters of the routines around them, two and three levels deep, and
  recursion of a nested routine. }
var
  global: Integer;

procedure Outer(n: Integer);
var
  total: Integer;
  tag: String;

  procedure Add(k: Integer);
  begin
    total := total + k;
    global := global + 1;
  end;

  function Depth2(x: Integer): Integer;
  var
    local: Integer;

    function Depth3(y: Integer): Integer;
    begin
      Depth3 := y + local + n + total;
    end;

  begin
    local := x * 10;
    Depth2 := Depth3(x);
  end;

  procedure CountDown(k: Integer);
  begin
    if k > 0 then
    begin
      Add(k);
      CountDown(k - 1);
    end;
  end;

begin
  total := 0;
  tag := 'outer';
  CountDown(n);
  writeln(tag, ' n=', n, ' total=', total);
  writeln('depth: ', Depth2(2));
end;

function Fact(n: Integer): Integer;
var
  acc: Integer;

  procedure Step(k: Integer);
  begin
    if k > 1 then
    begin
      acc := acc * k;
      Step(k - 1);
    end;
  end;

begin
  acc := 1;
  Step(n);
  Fact := acc;
end;

procedure Counter;
var
  c: Integer;

  procedure Inc3;
  begin
    c := c + 3;
  end;

  procedure Twice;
  begin
    Inc3;
    Inc3;
  end;

begin
  c := 0;
  Twice;
  Twice;
  writeln('counter ', c);
end;

begin
  global := 0;
  Outer(4);
  Outer(10);
  writeln('global ', global);
  writeln(Fact(1), ' ', Fact(5), ' ', Fact(10));
  Counter;
end.
