program InnerHides;
{ A declaration in an inner scope hides every outer one of its name, the
  built-ins included: locals named Length, Ord, High, Chr or SizeOf, nested
  routines named Write, Inc or New, object methods named Write, Length and
  Inc (also through Self), a nested procedure named like a global
  variable, a local variable named like a global function, a WITH field
  named like a variable, and variables named Exit, Break and Continue. }
type
  PCounter = ^TCounter;
  TCounter = object
    Count: Integer;
    Name: string[20];
    constructor Init(const n: string);
    procedure Write;
    function Length: Integer;
    procedure Inc(by: Integer);
    procedure Show;
  end;
  TRec = record x, total: Integer; Ord: Char end;

var
  total: Integer;
  r: TRec;
  c: TCounter;
  pc: PCounter;
  i: Integer;

function Square(x: Integer): Integer;
begin
  Square := x * x;
end;

constructor TCounter.Init(const n: string);
begin
  Name := n;
  Count := 0;
end;

procedure TCounter.Write;
begin
  System.Write('<', Name, '>');
end;

function TCounter.Length: Integer;
begin
  Length := System.Length(Name) + Count;
end;

procedure TCounter.Inc(by: Integer);
begin
  Count := Count + by;
end;

procedure TCounter.Show;
begin
  Write;
  Self.Write;
  WriteLn(' len=', Length, ' self.len=', Self.Length);
  Inc(2);
  Self.Inc(3);
  WriteLn(Count);
end;

procedure Locals;
var
  Length, Ord, High: Integer;
  Chr: Char;
  SizeOf: string;
  procedure Write(x: Integer);
  begin
    System.WriteLn('inner write ', x);
  end;
  function Inc(a: Integer): Integer;
  begin
    Inc := a + 100;
  end;
  function New(a, b: Integer): Integer;
  begin
    New := a * b;
  end;
begin
  Length := 3;
  Ord := 4;
  High := 5;
  Chr := 'q';
  SizeOf := 'size';
  Write(Length + Ord + High);
  WriteLn(Inc(1), ' ', Chr, ' ', SizeOf, ' ', New(6, 7));
end;

procedure Calc;
var Square: Integer;
begin
  Square := 5;
  WriteLn('local square ', Square);
end;

procedure Nested;
  procedure total;
  begin
    WriteLn('nested total');
  end;
  procedure Deeper;
  var total: string;
  begin
    total := 'deeper total';
    WriteLn(total);
  end;
begin
  total;
  Deeper;
end;

procedure Jumps;
var Exit, Break: Boolean;
    Continue: Integer;
begin
  Exit := True;
  Break := not Exit;
  Continue := 7;
  WriteLn(Exit, ' ', Break, ' ', Continue);
end;

function FirstOver(limit: Integer): Integer;
var k: Integer;
begin
  FirstOver := -1;
  for k := 1 to 100 do begin
    if k mod 2 = 0 then Continue;
    if k * k > limit then begin
      FirstOver := k;
      Exit;
    end;
  end;
end;

begin
  c.Init('abc');
  c.Write;
  WriteLn;
  WriteLn(c.Length);
  c.Show;
  New(pc, Init('heap'));
  pc^.Write;
  WriteLn(pc^.Length);
  pc^.Show;
  Dispose(pc);
  Locals;
  Calc;
  WriteLn(Square(3));
  total := 100;
  r.x := 1;
  r.total := 7;
  r.Ord := 'z';
  with r do WriteLn(x, ' ', total, ' ', Ord, ' ', System.Ord(Ord));
  WriteLn(total, ' ', Ord('A'), ' ', Length('abcd'), ' ', SizeOf(Integer), ' ', Chr(66));
  Nested;
  Jumps;
  WriteLn(FirstOver(50));
  for i := 1 to 10 do begin
    if i = 4 then Break;
    Write(i);
  end;
  WriteLn;
end.
